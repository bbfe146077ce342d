/*
 * Checks where a user's data, config and cache folders land and how they are made on disk. The
 * rules for choosing them are tested through From, which hands FoldersFrom a map in place of the
 * environment. Folders, PictureCache and MusicCache read process-wide state, so their tests build
 * a ProcessEnvironment before the first call and let it put things back at the end. The last test
 * makes real folders inside a ScratchFolder and reads their modes back.
 */
#include "engine/save/UserFolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Program.h"
#include "support/FileBytes.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using eng::UserFolders;

using Env = std::map<std::string, std::string>;

// The lookup answers as getenv does: null for a name not in the map, a pointer to an empty string
// for one set to nothing, so the two cases stay distinct. The pointers lead into env, which
// outlives the call. An empty saveDir stands for no save folder given.
UserFolders From(const Env& env, const fs::path& saveDir = {}) {
  return eng::FoldersFrom(
      [&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
      },
      "Demo", saveDir);
}

TEST(UserFolders, EachFolderFollowsItsVariableWhenAbsoluteElseTheHomesDefault) {
  struct Case {
    const char* what;
    Env env;
    fs::path data, config, cache;
  };
  const Env home = {{"HOME", "/home/u"}};
  // A variable counts only when its path starts with a slash, so "~/cache" is passed over like
  // "data". Each is judged alone: in "each on its own" the config is taken from /x/config, while
  // the relative data path and the unset cache fall back to the home. HOME must be absolute too,
  // and without a usable one the fallback is an empty path, not a relative one.
  const Case cases[] = {
      {"absolute",
       {{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/x/data"}, {"XDG_CONFIG_HOME", "/x/config"}, {"XDG_CACHE_HOME", "/x/cache"}},
       "/x/data/Demo", "/x/config/Demo", "/x/cache/Demo"},
      {"relative: ignored",
       {{"HOME", "/home/u"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "./config"}, {"XDG_CACHE_HOME", "~/cache"}},
       "/home/u/.local/share/Demo", "/home/u/.config/Demo", "/home/u/.cache/Demo"},
      {"empty: ignored",
       {{"HOME", "/home/u"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}, {"XDG_CACHE_HOME", ""}},
       "/home/u/.local/share/Demo", "/home/u/.config/Demo", "/home/u/.cache/Demo"},
      {"unset", home, "/home/u/.local/share/Demo", "/home/u/.config/Demo", "/home/u/.cache/Demo"},
      {"each on its own", {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/x/config"}, {"XDG_DATA_HOME", "x/data"}},
       "/home/u/.local/share/Demo", "/x/config/Demo", "/home/u/.cache/Demo"},
      {"a home ending in a slash", {{"HOME", "/home/u/"}}, "/home/u/.local/share/Demo", "/home/u/.config/Demo",
       "/home/u/.cache/Demo"},
      {"HOME unset, the variables absolute",
       {{"XDG_DATA_HOME", "/x/data"}, {"XDG_CONFIG_HOME", "/x/config"}, {"XDG_CACHE_HOME", "/x/cache"}}, "/x/data/Demo",
       "/x/config/Demo", "/x/cache/Demo"},
      {"HOME unset", {}, "", "", ""},
      {"HOME empty", {{"HOME", ""}}, "", "", ""},
      {"HOME relative", {{"HOME", "home/u"}, {"XDG_CONFIG_HOME", "config"}}, "", "", ""},
  };
  for (const Case& c : cases) {
    const UserFolders f = From(c.env);
    EXPECT_EQ(f.data, c.data) << c.what;
    EXPECT_EQ(f.config, c.config) << c.what;
    EXPECT_EQ(f.cache, c.cache) << c.what;
  }
}

TEST(UserFolders, ASaveFolderHoldsTheDataAndTheConfigButNotTheCache) {
  // The second environment is empty, which shows that a save folder is enough for data and config
  // without a home. It is used as given, with no "Demo" added, while the cache still follows the
  // home or stays empty.
  for (const Env& env : {Env{{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/x/config"}}, Env{}}) {
    const UserFolders f = From(env, "/runs/7");
    EXPECT_EQ(f.data, "/runs/7");
    EXPECT_EQ(f.config, "/runs/7");
    EXPECT_EQ(f.cache, env.empty() ? fs::path() : fs::path("/home/u/.cache/Demo"));
  }
}

// The process's own environment, set for one test and given back after it.
class ProcessEnvironment {
 public:
  explicit ProcessEnvironment(const std::vector<std::pair<const char*, std::optional<std::string>>>& values) {
    for (const auto& [name, value] : values) {
      const char* was = std::getenv(name);
      // The old value is copied before Put runs, since setenv may invalidate what getenv returned.
      // Nullopt records that the variable was unset, which is not the same as empty.
      before_.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
      Put(name, value);
    }
    // The folders expected in the tests end in "Demo", the title, and not in "demo", the name.
    eng::SetProgramIdentity({.name = "demo", .title = "Demo"});
  }
  ~ProcessEnvironment() {
    for (const auto& [name, value] : before_) Put(name.c_str(), value);
    eng::SetProgramIdentity(identity_);
    // An empty path drops the config folder a test has kept, so it does not carry over into the
    // next test.
    eng::KeepConfigIn({});
  }

 private:
  static void Put(const char* name, const std::optional<std::string>& value) {
    // The 1 lets setenv replace a value that is already there.
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> before_;
  // Initialized before the constructor's body runs, so it holds the identity from before the
  // test's own is set.
  eng::ProgramIdentity identity_ = eng::Program();
};

TEST(UserFolders, WithoutAHomeTheSaveStaysInTheCurrentFolderAndTheSettingsWithIt) {
  ProcessEnvironment env({{"HOME", std::nullopt},
                          {"XDG_DATA_HOME", std::nullopt},
                          {"XDG_CONFIG_HOME", std::nullopt},
                          {"XDG_CACHE_HOME", std::nullopt}});
  // Folders is called twice under one capture: the two complaints must give two lines, where
  // repeating them on the second call would give four.
  testing::internal::CaptureStderr();
  const UserFolders f = eng::Folders();
  const UserFolders again = eng::Folders();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(f.data, fs::current_path());
  EXPECT_EQ(f.config, f.data);
  EXPECT_TRUE(f.cache.empty());
  EXPECT_TRUE(eng::PictureCache().empty() && eng::MusicCache().empty()) << "nothing is cached";
  EXPECT_EQ(again.data, f.data);
  EXPECT_NE(said.find("no folder for the save"), std::string::npos) << said;
  EXPECT_NE(said.find("no folder for the settings"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << "each said once a run: " << said;
}

TEST(UserFolders, TheConfigFolderMainKeepsHoldsUnlessASaveFolderIsGiven) {
  ScratchFolder dir;
  ProcessEnvironment env({{"HOME", (dir / "home").string()},
                          {"XDG_DATA_HOME", std::nullopt},
                          {"XDG_CONFIG_HOME", std::nullopt},
                          {"XDG_CACHE_HOME", std::nullopt}});
  EXPECT_EQ(eng::Folders().config, dir / "home" / ".config" / "Demo");
  EXPECT_EQ(eng::PictureCache(), dir / "home" / ".cache" / "Demo" / "pictures");
  EXPECT_EQ(eng::MusicCache(), dir / "home" / ".cache" / "Demo" / "music");
  // Keeping a folder moves the config alone, and a save folder passed to Folders still wins over
  // it.
  eng::KeepConfigIn(dir / "kept");
  EXPECT_EQ(eng::Folders().config, dir / "kept");
  EXPECT_EQ(eng::Folders().data, dir / "home" / ".local" / "share" / "Demo");
  EXPECT_EQ(eng::Folders(dir / "save").config, dir / "save");
  EXPECT_FALSE(fs::exists(dir / "home")) << "naming a folder makes none";
}

// The mask keeps the permission, set-id and sticky bits and drops the file type. A path that can't
// be read gives 0, which matches none of the expected modes.
mode_t Mode(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(UserFolders, MakeFolderMakesTheMissingPartsForTheOwnerOnly) {
  ScratchFolder dir;
  fs::create_directories(dir / "there");
  // Set outright because the mode create_directories leaves depends on the umask, and 0755 can be
  // told from the 0700 of new folders.
  fs::permissions(dir / "there", fs::perms(0755));
  std::string why;
  ASSERT_TRUE(eng::MakeFolder(dir / "there" / "a" / "b", &why)) << why;
  EXPECT_EQ(Mode(dir / "there"), 0755u) << "a folder that was there keeps its mode";
  EXPECT_EQ(Mode(dir / "there" / "a"), 0700u);
  EXPECT_EQ(Mode(dir / "there" / "a" / "b"), 0700u);
  EXPECT_TRUE(eng::MakeFolder(dir / "there" / "a" / "b")) << "made already";

  fs::create_directory_symlink(dir / "there", dir / "link");
  EXPECT_TRUE(eng::MakeFolder(dir / "link" / "c")) << "a link to a folder on the way is a folder";
  EXPECT_TRUE(fs::is_directory(dir / "there" / "c"));

  WriteBytes(dir / "file", "x");
  for (const fs::path& p : {dir / "file", dir / "file" / "below"}) {
    // Cleared so that the first path's message can't satisfy the check for the second. Both must
    // name the file itself, even when the folder asked for lies below it.
    why.clear();
    EXPECT_FALSE(eng::MakeFolder(p, &why)) << p;
    EXPECT_NE(why.find((dir / "file").string()), std::string::npos) << why;
  }
  EXPECT_EQ(ReadBytes(dir / "file"), "x");
}

}  // namespace
