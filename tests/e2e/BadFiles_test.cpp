// The program given a damaged data file or save file, as a player's disk may hold them: one clear
// line on stderr, and no crash. A bad data file stops the start (exit 2); a bad save is moved
// aside and the game plays on without it (exit 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

struct Started {
  int code = -1;
  std::string err;
  int Lines() const { return static_cast<int>(std::count(err.begin(), err.end(), '\n')); }
};

Started Start(const fs::path& dir, const std::string& options, const std::string& env = "") {
  const fs::path err = dir / "stderr.txt";
  const std::string command = env + " '" FATEROLL_BINARY "' --headless --mute --lang en --save-dir '" +
                              (dir / "save").string() + "' " + options + " >/dev/null 2>'" + err.string() + "'";
  int status = std::system(command.c_str());
  Started r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream ss;
  ss << std::ifstream(err).rdbuf();
  r.err = ss.str();
  return r;
}

std::string Shipped() {
  std::stringstream ss;
  ss << std::ifstream(std::string(FATEROLL_TEST_DIR) + "/../data/game.json").rdbuf();
  return ss.str();
}

struct BadFile {
  const char* name;
  std::string text;  // empty with `folder`: a folder stands where the file should be
  const char* said;
  bool folder = false;
};

TEST(BadFiles, ADamagedDataFileStopsTheStartInOneLine) {
  const std::string shipped = Shipped();
  ASSERT_FALSE(shipped.empty());
  std::string noHealth = shipped;
  noHealth.replace(noHealth.find("\"teamHp\": 20"), 12, "\"teamHp\": 0");
  const BadFile cases[] = {
      {"empty", "", "not valid JSON"},
      {"cut short", shipped.substr(0, shipped.size() / 2), "not valid JSON"},
      {"a NUL inside", shipped.substr(0, 40) + std::string(1, '\0') + shipped.substr(40), "NUL byte"},
      {"a list", "[1, 2, 3]", "must be an object"},
      {"a value out of range", noHealth, "$.teamHp"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\xff\xfe", 10), "not valid JSON"},
  };
  for (const BadFile& c : cases) {
    ScratchFolder dir;
    fs::create_directories(dir.path() / "data");
    std::ofstream(dir.path() / "data" / "game.json", std::ios::binary) << c.text;
    Started r = Start(dir.path(), "--frames 5", "FATEROLL_DATA_DIR='" + (dir.path() / "data").string() + "'");
    EXPECT_EQ(r.code, 2) << c.name << ": " << r.err;
    EXPECT_EQ(r.Lines(), 1) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find("game.json"), std::string::npos) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.name << ": " << r.err;
  }
}

TEST(BadFiles, ADamagedSaveIsMovedAsideInOneLineAndTheGamePlaysOn) {
  const BadFile cases[] = {
      {"cut short", R"({"_version": 1, "mapLev)", "not valid JSON"},
      {"empty", "", "SaveFile.json"},
      {"a list", "[1, 2]", "list"},
      {"binary", std::string("\0\x01\xff\xfe garbage", 13), "SaveFile.json"},
      {"a nested object", R"({"_version": 1, "mapLevel": {"a": 1}})", "mapLevel"},
      {"a version from elsewhere", R"({"_version": 99, "mapLevel": 2})", "version"},
      {"a folder", "", "SaveFile.json", true},
  };
  for (const BadFile& c : cases) {
    ScratchFolder dir;
    const fs::path save = dir.path() / "save" / "SaveFile.json";
    fs::create_directories(dir.path() / "save");
    if (c.folder)
      fs::create_directories(save);
    else
      std::ofstream(save, std::ios::binary) << c.text;
    // Straight into the game, which reads the save at once and writes a new one as it plays.
    Started r = Start(dir.path(), "--scene 1 --frames 120");
    EXPECT_EQ(r.code, 0) << c.name << ": " << r.err;
    EXPECT_EQ(r.Lines(), 1) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.name << ": " << r.err;
    EXPECT_TRUE(fs::exists(dir.path() / "save" / "SaveFile.json.bad")) << c.name << ": kept for the player to look at";
    EXPECT_TRUE(fs::is_regular_file(save)) << c.name << ": the game saved anew";
  }
}

}  // namespace
