/*
 * Checks the game data from the shipped file down to single values. The shipped text must parse to
 * the expected starting party; edited copies of it must be refused with the JSON path of the bad
 * value, and damaged files on disk with their own file path. Those edited cases start from the
 * shipped text, so they mean something only while that file is valid. The last test reads no data
 * at all: it hands DataFolderFor a program path, an override and a layout, and compares the folder
 * it picks.
 */
#include "game/model/GameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/GameScene.h"

namespace {

// Reads the file afresh on every call, so each caller edits its own copy. If the file cannot be
// opened the result is an empty string, and json::parse in the path test throws on that.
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
  // ASSERT, not EXPECT, because the next lines index members[0] and must not run on an empty list.
  ASSERT_EQ(d.members.size(), 4u);
  EXPECT_EQ(d.members[0].cha, enum_cha::Spellsword);
  EXPECT_EQ(d.members[0].Attack, 6);
  EXPECT_EQ(d.startingDice, 4);
  EXPECT_EQ(d.teamHp, 20);
  EXPECT_EQ(d.deadDiceAmount, 5);
  for (int m = 1; m <= 9; ++m) EXPECT_FALSE(d.mapLevels[m].empty()) << m;
  // A boss level of 0 or more has to be set for maps 2, 5 and 8; the path test below shows a key
  // for map 3 being refused.
  for (int m : {2, 5, 8}) EXPECT_GE(d.bossLevels[m], 0);
  EXPECT_EQ(d.levels[3].level, 3);
}

// Each case edits the shipped file and names the path the error must point at.
TEST(GameData, BadValuesNameTheirJsonPath) {
  using json = nlohmann::json;
  // The edits are plain function pointers, which works because the lambdas capture nothing. The
  // path is the start the error must have, without its colon.
  struct Case {
    const char* why;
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
    // Parsed anew for each case, so one edit cannot leak into the next.
    json j = json::parse(Shipped());
    c.edit(j);
    GameData d;
    std::string error;
    EXPECT_FALSE(ParseGameData(j.dump(), d, error)) << c.why;
    // rfind with position 0 can match only at the start, so this is a "starts with" test. The
    // colon closes the path: without it "$.members" would also accept an error about
    // "$.members[1].cha".
    EXPECT_EQ(error.rfind(std::string(c.path) + ":", 0), 0u) << c.why << ": " << error;
  }
  GameData d;
  std::string error;
  // Text that does not parse has no inner value to point at, so the path is the root alone.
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
  // The length 8 (one NUL and seven letters) is needed: built from the bare literal, the string
  // would end at its leading NUL and add nothing to the shipped text.
  const std::vector<Case> cases = {
      {"trailing NUL and bytes", shipped + std::string("\0garbage", 8), "NUL byte"},
      {"a NUL inside", shipped.substr(0, 10) + std::string(1, '\0') + shipped.substr(10), "NUL byte"},
      {"trailing text", shipped + "x", "not valid JSON"},
      {"empty", " ", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / "game.json").string();
    // Every case overwrites the same game.json, hence trunc. The unnamed stream closes at the end
    // of this statement, so the bytes are on disk before LoadGameData opens the file.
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

// The build folder's programs read the source's data; a copy anywhere else (an install, or the
// same binary copied out) reads the data its own layout puts beside it, and the override wins.
TEST(GameData, DataFolderFollowsTheProgramsPlace) {
  namespace fs = std::filesystem;
  ScratchFolder dir;
  const fs::path build = dir / "build", source = dir / "src" / "data";
  fs::create_directories(build);
  fs::create_directory_symlink(build, dir / "linked-build");
  // The third part is taken from the program's own folder: usr/games plus ../share/games/fateroll
  // gives usr/share/games/fateroll. No program file is created, nor the usr folder, so the answer
  // has to come from the path.
  const DataLayout layout{build, source, "../share/games/fateroll"};
  struct Case {
    const char* name;
    fs::path program;
    // Both nullptr and "" mean that no override is given.
    const char* override;
    fs::path folder;
  };
  const Case cases[] = {
      {"the build folder", build / "fateroll", nullptr, source},
      {"the build folder through a link", dir / "linked-build" / "fateroll", nullptr, source},
      {"installed", dir / "usr" / "games" / "fateroll", nullptr, dir / "usr" / "share" / "games" / "fateroll"},
      {"a folder inside the build folder", build / "sub" / "fateroll", nullptr, build / "share" / "games" / "fateroll"},
      {"installed, overridden", dir / "usr" / "games" / "fateroll", "/opt/data", "/opt/data"},
      {"the build folder, overridden", build / "fateroll", "/opt/data", "/opt/data"},
      {"an empty override is none", dir / "usr" / "games" / "fateroll", "",
       dir / "usr" / "share" / "games" / "fateroll"},
  };
  for (const Case& c : cases) EXPECT_EQ(DataFolderFor(c.program, c.override, layout), c.folder) << c.name;
}

}  // namespace
