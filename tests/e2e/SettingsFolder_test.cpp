// Where the program keeps the player's files, started as a desktop would start it: each case in a
// scratch home of its own (HOME, the XDG folders, the current folder), the whole of it compared
// afterwards, so a file written anywhere but where it belongs shows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/FileBytes.h"
#include "support/FolderTree.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

struct Machine {
  ScratchFolder root;
  fs::path home = root / "home", here = root / "here";
  fs::path data = root / "data/Fateroll", config = root / "config/Fateroll", cache = root / "cache", out = root / "out";
  std::string said;

  Machine() {
    for (const fs::path& p : {home, here, data, config.parent_path(), cache, out}) fs::create_directories(p);
  }

  // A short headless start at the title, from `here`, in the C locale and without --lang (so the
  // settings pick the language); the report's language, and what it said on stderr in `said`.
  std::string Start(const std::string& options = "", const std::string& dataHome = "", const std::string& configHome = "") {
    const fs::path err = root / "stderr.txt", report = out / "report.json";
    const std::string env = "LC_ALL=C HOME='" + home.string() + "' XDG_DATA_HOME='" +
                            (dataHome.empty() ? data.parent_path().string() : dataHome) + "' XDG_CONFIG_HOME='" +
                            (configHome.empty() ? config.parent_path().string() : configHome) + "' XDG_CACHE_HOME='" +
                            cache.string() + "' ";
    const std::string command = "cd '" + here.string() + "' && " + env + "timeout 60 '" + FATEROLL_BINARY +
                                "' --headless --mute --frames 5 --report '" + report.string() + "' " + options +
                                " >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    said = ReadBytes(err);
    fs::remove(err);
    const nlohmann::json r = nlohmann::json::parse(ReadBytes(report), nullptr, false);
    return r.is_object() ? r.value("lang", "") : "(no report)";
  }

  // Everything but the cache and the outputs, which other tests look after.
  Tree Files() const {
    Tree t = FolderTree(root.path());
    std::erase_if(t, [](const auto& e) { return e.first.starts_with("cache") || e.first.starts_with("out"); });
    return t;
  }
};

TEST(SettingsFolder, TheOldSettingsAreMovedOnceAndTheRunPlaysWithThem) {
  Machine m;
  const std::string old = R"({"lang": "zh", "speed": 4})";
  WriteBytes(m.data / "settings.json", old);
  EXPECT_EQ(m.Start(), "zh");
  EXPECT_NE(m.said.find("the settings moved from"), std::string::npos) << m.said;
  EXPECT_EQ(std::count(m.said.begin(), m.said.end(), '\n'), 1) << m.said;
  EXPECT_EQ(ReadBytes(m.config / "settings.json"), old);
  EXPECT_FALSE(fs::exists(m.data / "settings.json"));

  const Tree after = m.Files();
  EXPECT_EQ(m.Start(), "zh") << "read from the config folder";
  EXPECT_EQ(m.said, "") << "moved once";
  EXPECT_EQ(m.Files(), after);
}

TEST(SettingsFolder, ASaveFolderHoldsTheSettingsAndThePlayersOwnAreNeitherReadNorTouched) {
  Machine m;
  fs::create_directories(m.config);
  WriteBytes(m.config / "settings.json", R"({"lang": "zh"})");
  WriteBytes(m.data / "settings.json", R"({"lang": "zh-Hant"})");
  const Tree before = m.Files();
  const fs::path save = m.out / "save";
  EXPECT_EQ(m.Start("--save-dir '" + save.string() + "'"), "en");
  EXPECT_EQ(m.said, "");
  EXPECT_EQ(m.Files(), before);

  WriteBytes(save / "settings.json", R"({"lang": "zh-Hant"})");
  EXPECT_EQ(m.Start("--save-dir '" + save.string() + "'"), "zh-Hant");
  EXPECT_EQ(m.Files(), before);
}

TEST(SettingsFolder, RelativeFoldersAreIgnoredForTheHomesDefaults) {
  Machine m;
  EXPECT_EQ(m.Start("", "rel/data", "rel/config"), "en");
  EXPECT_EQ(m.said, "");
  const Tree files = m.Files();
  EXPECT_TRUE(files.count("home/.local/share/Fateroll/SaveFile.lock")) << "the save folder's lock is where the save goes";
  for (const auto& [at, what] : files)
    EXPECT_FALSE(at.starts_with("here/")) << at << " written in the current folder";
}

}  // namespace
