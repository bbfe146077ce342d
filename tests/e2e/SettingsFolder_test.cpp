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

  // The machine's environment: every folder in the scratch home.
  std::string Environment() const {
    return "HOME='" + home.string() + "' XDG_DATA_HOME='" + data.parent_path().string() + "' XDG_CONFIG_HOME='" +
           config.parent_path().string() + "' XDG_CACHE_HOME='" + cache.string() + "'";
  }

  // A short headless start at the title, from `here`, in the C locale and without --lang (so the
  // settings pick the language); the report's language, and what it said on stderr in `said`.
  // `env` is given to env(1) in place of the machine's own.
  std::string Start(const std::string& options = "", const std::string& env = "") {
    const fs::path err = root / "stderr.txt", report = out / "report.json";
    const std::string command = "cd '" + here.string() + "' && env " + (env.empty() ? Environment() : env) + " LC_ALL=C timeout 60 '" + FATEROLL_BINARY +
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
  EXPECT_EQ(m.Start("", m.Environment() + " XDG_DATA_HOME=rel/data XDG_CONFIG_HOME=rel/config"), "en");
  EXPECT_EQ(m.said, "");
  const Tree files = m.Files();
  EXPECT_TRUE(files.count("home/.local/share/Fateroll/SaveFile.lock")) << "the save folder's lock is where the save goes";
  for (const auto& [at, what] : files)
    EXPECT_FALSE(at.starts_with("here/")) << at << " written in the current folder";
}

TEST(SettingsFolder, WithoutAHomeTheGameSaysSoOnceAndKeepsItsFilesInTheCurrentFolder) {
  Machine m;
  WriteBytes(m.here / "settings.json", R"({"lang": "zh"})");
  Tree expected = m.Files();
  expected["here/SaveFile.lock"] = "file ";
  EXPECT_EQ(m.Start("", "-u HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME"), "zh");
  EXPECT_NE(m.said.find("no folder for the save"), std::string::npos) << m.said;
  EXPECT_NE(m.said.find("no folder for the settings"), std::string::npos) << m.said;
  EXPECT_EQ(std::count(m.said.begin(), m.said.end(), '\n'), 2) << m.said;
  EXPECT_EQ(m.Files(), expected) << "the lock beside the save, and nothing else anywhere";
}

}  // namespace
