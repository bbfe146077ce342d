// The save file over a real temporary folder: what SaveData writes, and what LoadData makes of
// the files it may find when the game scene opens.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/model/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/RunReport.h"
#include "game/model/SaveManager.h"
#include "game/model/TeamManager.h"
#include "support/GameScene.h"

namespace {

using json = nlohmann::json;

constexpr uint64_t kSeed = 31;

std::set<std::string> DiceKeys(const json& file) {
  std::set<std::string> keys;
  for (auto& [k, v] : file.items())
    if (std::regex_match(k, std::regex("dice[0-9]+"))) keys.insert(k);
  return keys;
}

// The party as it stands, and the map level.
struct Party {
  json snapshot;
  int mapLevel;
};
Party Read(GameScene& g) { return {PartySnapshot(g.team(), g.manager()), g.manager().mapLevel}; }

// A member key set with the given characters (as enum_cha values) and attacks.
json Members(std::vector<std::pair<int, int>> m) {
  static const char* cha[] = {"firCha", "secCha", "thrCha", "forCha"};
  static const char* atk[] = {"firChaAtk", "secChaAtk", "thrChaAtk", "forChaAtk"};
  json j;
  for (size_t k = 0; k < 4; ++k) {
    j[cha[k]] = m[k].first;
    j[atk[k]] = m[k].second;
  }
  return j;
}

json WithDice(json j, const std::vector<std::vector<int>>& dice, size_t firstDie = 0) {
  for (size_t i = 0; i < dice.size(); ++i)
    for (size_t f = 0; f < 6; ++f) j["dice" + std::to_string(firstDie + i) + std::to_string(f)] = dice[i][f];
  return j;
}

json ColourNames(const std::vector<int>& faces) {
  static const char* names[] = {"Red", "Yellow", "Green", "Blue"};
  json out = json::array();
  for (int f : faces) out.push_back(names[f]);
  return out;
}

TEST(SaveData, MapGeneratorsSaveReadsBackIntoTheNextStart) {
  GameScene g({.seed = kSeed});
  g.Step();
  battle::TeamManager& team = g.team();
  GameManager& gm = g.manager();
  // A party that has been through some events: a recruit, a fifth die, a recoloured face.
  team.list_TeamCha.erase(team.list_TeamCha.begin() + 2);
  team.list_TeamCha.insert(team.list_TeamCha.begin(), std::make_shared<battle::Cha>(battle::Cha{enum_cha::Ninja, 4}));
  team.list_TeamCha[1]->Attack = 9;
  team.list_dice.push_back(std::make_shared<battle::Dice>(
      battle::Dice{{DiceColor::Blue, DiceColor::Blue, DiceColor::Yellow, DiceColor::Red, DiceColor::Green, DiceColor::Blue}}));
  team.list_dice[0]->list_diceColor[4] = DiceColor::Yellow;
  team.teamHp = 31;
  gm.DeadDiceAmount = 3;
  gm.mapLevel = 4;
  Party before = Read(g);

  g.managerObject().GetComponent<SaveManager>()->OnSaveData.Raise();  // as the map generator does
  g.Step();

  json file = g.ReadSave();
  ASSERT_TRUE(file.is_object());
  std::set<std::string> expected;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 6; ++j) expected.insert("dice" + std::to_string(i) + std::to_string(j));
  EXPECT_EQ(DiceKeys(file), expected);  // dice00 to dice45, nothing of a sixth die
  EXPECT_EQ(file["mapLevel"], 4);
  EXPECT_EQ(file["firCha"], ToInt(enum_cha::Ninja));
  EXPECT_EQ(file["firChaAtk"], 4);
  EXPECT_EQ(file["secChaAtk"], 9);
  EXPECT_EQ(file["dice04"], ToInt(DiceColor::Yellow));
  EXPECT_EQ(file["dice40"], ToInt(DiceColor::Blue));
  EXPECT_EQ(file["deadDiceAmount"], 3);
  EXPECT_EQ(file["teamHP"], 31);

  g.Reopen();
  Party after = Read(g);
  EXPECT_EQ(after.snapshot, before.snapshot);
  EXPECT_EQ(after.mapLevel, 4);
  EXPECT_EQ(g.team().list_dice.size(), 5u);
}

// Each case is a save file found at start and how it changes the party a fresh start (same
// seed, no file) would have.
TEST(SaveData, LoadTakesWhatTheFileHoldsAndLeavesTheRest) {
  Party fresh;
  {
    GameScene g({.seed = kSeed});
    fresh = Read(g);
  }
  ASSERT_EQ(fresh.snapshot["dice"].size(), 4u);
  const std::vector<std::vector<int>> six = {{0, 1, 2, 3, 0, 1}, {3, 3, 3, 3, 3, 3}, {1, 1, 2, 2, 0, 0},
                                             {2, 0, 3, 1, 2, 0}, {0, 0, 0, 1, 1, 1}, {3, 2, 1, 0, 3, 2}};
  auto diceJson = [](const std::vector<std::vector<int>>& d) {
    json out = json::array();
    for (auto& f : d) out.push_back(ColourNames(f));
    return out;
  };
  struct Case {
    const char* name;
    json save;
    std::function<void(Party&)> expect;  // edits the fresh party into the expected one
    std::vector<std::string> reported;   // keys named on stderr
  };
  const json members = Members({{7, 9}, {3, 2}, {12, 5}, {0, 8}});
  auto restoredMembers = [](Party& p) {
    p.snapshot["members"] = json::array({{{"cha", "Ninja"}, {"Attack", 9}},
                                         {{"cha", "SpearShielder"}, {"Attack", 2}},
                                         {{"cha", "Angel"}, {"Attack", 5}},
                                         {{"cha", "Spellsword"}, {"Attack", 8}}});
  };
  const std::vector<Case> cases = {
      {"no file", nullptr, [](Party&) {}, {}},
      {"only mapLevel", {{"mapLevel", 3}}, [](Party& p) { p.mapLevel = 3; }, {}},
      {"members without dice keep DeadDiceAmount",
       [&] { json j = members; j["deadDiceAmount"] = 2; j["teamHP"] = 33; return j; }(),
       [&](Party& p) { restoredMembers(p); p.snapshot["teamHp"] = 33; }, {}},
      {"each restored die reads deadDiceAmount", WithDice({{"deadDiceAmount", 2}}, {six.begin(), six.begin() + 4}),
       [&](Party& p) { p.snapshot["dice"] = diceJson({six.begin(), six.begin() + 4}); p.snapshot["deadDiceAmount"] = 2; }, {}},
      {"fewer saved dice than starting dice restore the first ones", WithDice({}, {six[5], six[4]}),
       [&](Party& p) { p.snapshot["dice"][0] = ColourNames(six[5]); p.snapshot["dice"][1] = ColourNames(six[4]); }, {}},
      {"more saved dice than starting dice extend the roster", WithDice({}, six),
       [&](Party& p) { p.snapshot["dice"] = diceJson(six); }, {}},
      {"a missing first face ends the dice", WithDice(WithDice({}, {six[0], six[1]}), {six[3]}, 3),
       [&](Party& p) { p.snapshot["dice"][0] = ColourNames(six[0]); p.snapshot["dice"][1] = ColourNames(six[1]); }, {}},
      {"dice keys past the eighth die are not read", WithDice({}, {six[0], six[1], six[2], six[3], six[4], six[5], six[0], six[1], six[2]}),
       [&](Party& p) { p.snapshot["dice"] = diceJson({six[0], six[1], six[2], six[3], six[4], six[5], six[0], six[1]}); }, {}},
      {"out-of-range values leave the scene's",
       [&] {
         json j = WithDice(members, {six[0], six[1]});
         j["mapLevel"] = 12;
         j["firCha"] = ToInt(enum_cha::Boss_s_R);
         j["dice12"] = 4;
         j["dice00"] = -1;
         return j;
       }(),
       [&](Party& p) {
         json first = p.snapshot["members"][0];
         restoredMembers(p);
         p.snapshot["members"][0]["cha"] = first["cha"];
         std::vector<int> die0 = six[0], die1 = six[1];
         p.snapshot["dice"][0] = ColourNames(die0);
         p.snapshot["dice"][0][0] = fresh.snapshot["dice"][0][0];
         p.snapshot["dice"][1] = ColourNames(die1);
         p.snapshot["dice"][1][2] = fresh.snapshot["dice"][1][2];
       },
       {"mapLevel", "firCha", "dice00", "dice12"}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScene g({.seed = kSeed, .open = false});
    if (!c.save.is_null()) g.WriteSave(c.save);
    testing::internal::CaptureStderr();
    g.Open();
    std::string err = testing::internal::GetCapturedStderr();
    Party expected = fresh;
    c.expect(expected);
    Party got = Read(g);
    EXPECT_EQ(got.snapshot, expected.snapshot);
    EXPECT_EQ(got.mapLevel, expected.mapLevel);
    for (const std::string& key : c.reported) EXPECT_NE(err.find("\"" + key + "\""), std::string::npos) << key << " in: " << err;
    if (c.reported.empty()) {
      EXPECT_EQ(err, "");
    }
  }
}

}  // namespace
