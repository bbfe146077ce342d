/*
 * Checks that game data loads from JSON text and from files, and that damaged input is refused
 * with a message saying where and what. The good case parses the shipped file and spot-checks its
 * values, and many bad cases start from that same text with one thing changed, so a refusal can be
 * traced to that change. Text goes through ParseGameData, whose errors begin with a JSON path;
 * files go through LoadGameData, whose errors begin with the file's own path.
 */
#include "game/model/GameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/GameScene.h"

namespace {

// A file that cannot be opened yields an empty string here, so the failure shows up in the parse
// of the calling test.
std::string Shipped() {
  std::ifstream in(DefaultGameDataPath());
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(GameData, ShippedFileLoadsWithTheStartingParty) {
  GameData d;
  std::string error;
  ASSERT_TRUE(ParseGameData(Shipped(), d, error)) << error;
  // ASSERT rather than EXPECT, because members[0] is read next and must exist.
  ASSERT_EQ(d.members.size(), 4u);
  EXPECT_EQ(d.members[0].cha, enum_cha::Spellsword);
  EXPECT_EQ(d.members[0].Attack, 6);
  EXPECT_EQ(d.startingDice, 4);
  EXPECT_EQ(d.teamHp, 20);
  EXPECT_EQ(d.deadDiceAmount, 5);
  for (int m = 1; m <= 9; ++m) EXPECT_FALSE(d.mapLevels[m].empty()) << m;
  // Zero or above is a level number; a negative entry means the map level has no elite.
  for (int m : {2, 5, 8}) EXPECT_GE(d.bossLevels[m], 0);
  EXPECT_EQ(d.levels[3].level, 3);
}

// Each case edits the shipped file and names the path the error must point at.
TEST(GameData, BadValuesNameTheirJsonPath) {
  using json = nlohmann::json;
  struct Case {
    const char* why;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*edit)(json&);
    const char* path;
  } cases[] = {
      {"unknown character", [](json& j) { j["members"][1]["cha"] = "Wizard"; }, "$.members[1].cha"},
      {"boss in the party", [](json& j) { j["members"][0]["cha"] = "Boss_L_R"; }, "$.members[0].cha"},
      {"three members", [](json& j) { j["members"].erase(3); }, "$.members"},
      {"attack as text", [](json& j) { j["members"][2]["Attack"] = "6"; }, "$.members[2].Attack"},
      {"eight starting dice", [](json& j) { j["startingDice"] = 8; }, "$.startingDice"},
      {"no health", [](json& j) { j["teamHp"] = 0; }, "$.teamHp"},
      {"float", [](json& j) { j["exDice"] = 1.5; }, "$.exDice"},
      {"missing", [](json& j) { j.erase("deadDiceAmount"); }, "$.deadDiceAmount"},
      {"empty team", [](json& j) { j["levels"][2]["enemies"] = json::array(); }, "$.levels[2].enemies"},
      {"bad enemy", [](json& j) { j["levels"][0]["enemies"][1]["cha"] = 3; }, "$.levels[0].enemies[1].cha"},
      {"level out of range", [](json& j) { j["mapLevels"]["4"][0] = 99; }, "$.mapLevels.4[0]"},
      {"map level missing", [](json& j) { j["mapLevels"].erase("9"); }, "$.mapLevels.9"},
      {"map level 10", [](json& j) { j["mapLevels"]["10"] = json::array({0}); }, "$.mapLevels.10"},
      {"elite on map 3", [](json& j) { j["bossLevels"]["3"] = 1; }, "$.bossLevels.3"},
      {"typo", [](json& j) { j["teamHP"] = 20; }, "$.teamHP"},
  };
  for (const Case& c : cases) {
    // Parsed afresh for each case, so one edit never leaks into the next.
    json j = json::parse(Shipped());
    c.edit(j);
    GameData d;
    std::string error;
    EXPECT_FALSE(ParseGameData(j.dump(), d, error)) << c.why;
    // rfind with position 0 matches only at the very start. The added colon makes the path exact:
    // "$.members" would otherwise also accept an error that begins "$.members[1].cha:".
    EXPECT_EQ(error.rfind(std::string(c.path) + ":", 0), 0u) << c.why << ": " << error;
  }
  GameData d;
  std::string error;
  // Text that does not parse has no inner place to name, so the error points at the root, "$".
  EXPECT_FALSE(ParseGameData("{\"members\": [", d, error));
  EXPECT_EQ(error, "$: not valid JSON");
}

// A damaged or misplaced data file says what it is, in one line that starts with its path.
TEST(GameData, DamagedFilesAreRefusedWithWhatIsWrong) {
  TempFolder temp;
  const std::filesystem::path dir = temp.path();
  std::filesystem::create_directories(dir / "folder.json");
  const std::string shipped = Shipped();
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file is written (the folder case)
    const char* says;
  };
  // NUL bytes need explicit lengths, since a plain C string would end at them: the 8 keeps the NUL
  // and the seven letters after it.
  const std::vector<Case> cases = {
      {"trailing NUL and bytes", shipped + std::string("\0garbage", 8), "NUL byte"},
      {"a NUL inside", shipped.substr(0, 10) + std::string(1, '\0') + shipped.substr(10), "NUL byte"},
      {"trailing text", shipped + "x", "not valid JSON"},
      {"empty", " ", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / "game.json").string();
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // load. Binary mode keeps them unaltered, and trunc drops what the previous case left.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    GameData d;
    std::string error;
    EXPECT_FALSE(LoadGameData(path, d, error));
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  GameData d;
  std::string error;
  EXPECT_FALSE(LoadGameData((dir / "folder.json").string(), d, error));
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

}  // namespace
