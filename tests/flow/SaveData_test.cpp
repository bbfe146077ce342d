// The save file over a real temporary folder: what SaveData writes, and what LoadData makes of
// the files it may find when the game scene opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
      {"every saved die is read, the ninth and tenth too",
       WithDice({}, {six[0], six[1], six[2], six[3], six[4], six[5], six[0], six[1], six[2], six[3]}),
       [&](Party& p) { p.snapshot["dice"] = diceJson({six[0], six[1], six[2], six[3], six[4], six[5], six[0], six[1], six[2], six[3]}); }, {}},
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

// A value no run can make means the file is damaged: it is moved aside with one line naming the
// value, and the run continues from the backup when that is good, else from nothing.
TEST(SaveData, AValueOutOfRangeMakesTheSaveCorrupt) {
  Party fresh;
  {
    GameScene g({.seed = kSeed});
    fresh = Read(g);
  }
  const json good = WithDice([] { json j = Members({{7, 9}, {3, 2}, {12, 5}, {0, 8}}); j["mapLevel"] = 3; j["teamHP"] = 40;
                                  j["deadDiceAmount"] = 4; return j; }(),
                             {{0, 1, 2, 3, 0, 1}, {3, 3, 3, 3, 3, 3}});
  struct Case {
    const char* key;
    json value;  // null: the key is removed
    const char* named;
  };
  const std::vector<Case> cases = {
      {"teamHP", -2147483648LL, "teamHP"},
      {"teamHP", 0, "teamHP"},
      {"firChaAtk", 2147483647, "firChaAtk"},
      {"deadDiceAmount", 2147483647, "deadDiceAmount"},
      {"deadDiceAmount", 0, "deadDiceAmount"},
      {"mapLevel", 9, "mapLevel"},    // would build a map after the last
      {"mapLevel", -1, "mapLevel"},
      {"firCha", ToInt(enum_cha::Boss_s_R), "firCha"},
      {"dice12", 4, "dice12"},
      {"dice00", -1, "dice00"},
      {"secChaAtk", nullptr, "secChaAtk"},  // a member without its attack
      {"dice13", nullptr, "dice13"},        // a die without a face
  };
  for (bool withBackup : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.key) + (withBackup ? " with a good backup" : " alone"));
      GameScene g({.seed = kSeed, .open = false});
      json bad = good;
      if (c.value.is_null()) bad.erase(c.key);
      else bad[c.key] = c.value;
      g.WriteSave(bad);
      if (withBackup) {  // the backup is the good file, the save the damaged one
        json file = good;
        file["_version"] = 1;
        std::ofstream(g.folder().path() / "SaveFile.json.bak") << file.dump(2) << "\n";
      }
      testing::internal::CaptureStderr();
      g.Open();
      std::string err = testing::internal::GetCapturedStderr();
      EXPECT_NE(err.find(c.named), std::string::npos) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
      EXPECT_TRUE(std::filesystem::exists(g.folder().path() / "SaveFile.json.bad"));
      Party got = Read(g);
      if (withBackup) {
        EXPECT_EQ(got.mapLevel, 3);
        EXPECT_EQ(got.snapshot["teamHp"], 40);
        EXPECT_EQ(got.snapshot["members"][0]["cha"], "Ninja");
      } else {
        EXPECT_EQ(got.snapshot, fresh.snapshot);
        EXPECT_EQ(got.mapLevel, fresh.mapLevel);
      }
    }
  }
}

// Ten dice, as treasure can give, are saved at a map's start and all come back on continuing.
TEST(SaveData, EveryDieThePartyHoldsSurvivesAContinue) {
  GameScene g({.seed = kSeed});
  g.Step();
  auto& dice = g.team().list_dice;
  while (dice.size() < 10) {
    dice.push_back(std::make_shared<battle::Dice>());
    dice.back()->list_diceColor.assign(6, static_cast<DiceColor>(dice.size() % 4));
  }
  const json before = PartySnapshot(g.team(), g.manager());
  g.manager().SaveData();
  g.Step();
  EXPECT_EQ(DiceKeys(g.ReadSave()).size(), 60u);
  g.Reopen();
  EXPECT_EQ(PartySnapshot(g.team(), g.manager())["dice"], before["dice"]);
}

}  // namespace
