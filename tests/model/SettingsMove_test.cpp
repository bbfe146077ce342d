// Moving settings.json from beside the save, where earlier builds kept it, to the config folder:
// each case in a scratch home of its own, the whole home compared afterwards, so a case shows
// what moved, what stayed and that nothing else was written.
#include "game/model/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "support/FileBytes.h"
#include "support/FolderTree.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// The line break sits in an ordinary literal of its own because a raw string would keep the
// backslash and the n as they are. Speed 4 here against 2 in kNew tells which of the two files was
// read.
const std::string kOld = R"({"lang": "zh", "speed": 4})" "\n";
const std::string kNew = R"({"speed": 2})" "\n";

// A small home folder for one case. The root has to stay the first member, since the paths after
// it are built from it in order of declaration. The data folder is created but the config folder
// is not, so the tree shows whether the move made it.
struct Home {
  ScratchFolder root;
  fs::path data = root / ".local/share/Fateroll", config = root / ".config/Fateroll", outside = root / "outside.txt";
  Home() {
    fs::create_directories(data);
    // Bait for the link case: if the move followed the link and touched this file, the comparison
    // of the whole home would show it.
    WriteBytes(outside, "the player's own\n");
  }
};

using Tree = std::map<std::string, std::string>;

// One arrangement of the home and what the move must make of it. Empty changes demand that the
// tree is the same afterwards as before.
struct Case {
  const char* what;
  std::function<void(Home&)> arrange;
  bool staysOld;      // the answer is the old folder
  const char* said;   // the one line says this; empty: nothing is said
  Tree changes;       // the home's tree after, against before: "" removes an entry
};

TEST(SettingsMove, EachCaseKeepsEverySettingAndOverwritesNothing) {
  // The tree gives a file as this word followed by its contents, and a folder as "folder", so a
  // moved file is checked byte for byte.
  const std::string file = "file ";
  // An old file that is a link, a FIFO, a folder or too big stays where it is, and the answer is
  // still the config folder. The FIFO matters because opening one to read waits until somebody
  // writes, which would hang the program. The big file is one byte over the limit.
  const Case cases[] = {
      {"only the old file: moved", [](Home& h) { WriteBytes(h.data / "settings.json", kOld); }, false, "moved from",
       {{".config", "folder"}, {".config/Fateroll", "folder"}, {".config/Fateroll/settings.json", file + kOld},
        {".local/share/Fateroll/settings.json", ""}}},
      {"only the old file, one this build cannot read: moved as it is",
       [](Home& h) { WriteBytes(h.data / "settings.json", R"({"music": "loud", "later": [1]})"); }, false, "moved from",
       {{".config", "folder"}, {".config/Fateroll", "folder"},
        {".config/Fateroll/settings.json", file + R"({"music": "loud", "later": [1]})"},
        {".local/share/Fateroll/settings.json", ""}}},
      {"only the new file", [](Home& h) { fs::create_directories(h.config), WriteBytes(h.config / "settings.json", kNew); },
       false, "", {}},
      {"neither", [](Home&) {}, false, "", {}},
      {"both: the new one wins, the old one is left",
       [](Home& h) {
         WriteBytes(h.data / "settings.json", kOld);
         fs::create_directories(h.config);
         WriteBytes(h.config / "settings.json", kNew);
       },
       false, "is not read", {}},
      {"both the same file, the config folder a link to the data folder",
       [](Home& h) {
         // Through the link both paths lead to this one file, so there is nothing to move and
         // nothing to report. Taken for two files, it would be reported as not read.
         WriteBytes(h.data / "settings.json", kOld);
         fs::create_directories(h.config.parent_path());
         fs::create_directory_symlink(h.data, h.config);
       },
       false, "", {}},
      {"the config folder's place is a file: the move fails and the old file is used",
       [](Home& h) {
         WriteBytes(h.data / "settings.json", kOld);
         fs::create_directories(h.config.parent_path());
         // With a plain file where the folder should be, the config folder cannot be made. This is
         // the one case whose answer is the old folder, so the settings still count.
         WriteBytes(h.config, "in the way");
       },
       true, "cannot move", {}},
      {"the old file a link to a file outside: left, never followed",
       [](Home& h) { fs::create_symlink(h.outside, h.data / "settings.json"); }, false, "symbolic link", {}},
      {"the old file a FIFO: left, never opened for ever",
       [](Home& h) { ASSERT_EQ(::mkfifo((h.data / "settings.json").c_str(), 0644), 0); }, false, "a FIFO", {}},
      {"the old file a folder: left", [](Home& h) { fs::create_directories(h.data / "settings.json" / "inside"); }, false,
       "a folder", {}},
      {"the old file far too big: left",
       [](Home& h) { WriteBytes(h.data / "settings.json", std::string(Settings::kMaxFileBytes + 1, ' ')); }, false,
       "larger than", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Home h;
    c.arrange(h);
    // Taken after arranging and before the move, so the case lists only what the move itself
    // changes.
    Tree expected = FolderTree(h.root.path());
    for (const auto& [at, what] : c.changes) {
      if (what.empty()) expected.erase(at);
      else expected[at] = what;
    }
    // The capture encloses the move alone, so the count below is of its own lines.
    testing::internal::CaptureStderr();
    const fs::path answer = MoveOldSettings(h.data, h.config);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, c.staysOld ? h.data : h.config);
    EXPECT_EQ(FolderTree(h.root.path()), expected);
    if (*c.said) {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    } else {
      EXPECT_EQ(said, "");
    }
    // Where the old settings went, the run reads them.
    if (fs::is_regular_file(fs::symlink_status(answer / "settings.json")) && ReadBytes(answer / "settings.json") == kOld) {
      // Reached only where the answer's folder holds the old bytes as a regular file. The status
      // is taken without following a link at settings.json itself, so the link case is left out,
      // as is the case where kNew wins.
      EXPECT_EQ(LoadSettings(answer).speed, 4);
    }
  }
}

// A rename cannot cross file systems, so here the move has to end as a complete copy at the new
// place with the old file gone.
TEST(SettingsMove, AcrossFileSystemsTheFileIsCopiedAndTheOldOneGoesOnlyAfter) {
  Home h;
  // /dev/shm is a file system of its own wherever the tests run on a disk.
  char tmpl[] = "/dev/shm/fateroll-settings-XXXXXX";
  // mkdtemp writes the final name over the X letters, so the template must be a writable array and
  // holds the real path afterwards.
  if (::mkdtemp(tmpl) == nullptr) GTEST_SKIP() << "no /dev/shm";
  const fs::path other = tmpl;
  struct stat a {}, b {};
  ::stat(h.root.path().c_str(), &a);
  ::stat(other.c_str(), &b);
  // On the same device a plain rename would do, and the test would not reach the copy. The folder
  // is removed by hand because GTEST_SKIP leaves the test at once.
  if (a.st_dev == b.st_dev) {
    fs::remove_all(other);
    GTEST_SKIP() << "/dev/shm is on the file system of the temporary folder";
  }
  WriteBytes(h.data / "settings.json", kOld);
  testing::internal::CaptureStderr();
  const fs::path answer = MoveOldSettings(h.data, other / "Fateroll");
  const std::string said = testing::internal::GetCapturedStderr();
  // The tree is read and the folder removed before any check, because no ScratchFolder cleans up
  // in /dev/shm.
  const Tree there = FolderTree(other);
  fs::remove_all(other);
  EXPECT_EQ(answer, other / "Fateroll");
  EXPECT_EQ(there, (Tree{{"Fateroll", "folder"}, {"Fateroll/settings.json", "file " + kOld}}));
  EXPECT_FALSE(fs::exists(h.data / "settings.json"));
  EXPECT_NE(said.find("moved from"), std::string::npos) << said;
}

TEST(SettingsMove, OneFolderForBothMovesNothing) {
  Home h;
  WriteBytes(h.data / "settings.json", kOld);
  const Tree before = FolderTree(h.root.path());
  testing::internal::CaptureStderr();
  // The added "." makes the two paths differ as text while they name one folder, so comparing the
  // spelling is not enough. The answer keeps the spelling of the config argument.
  EXPECT_EQ(MoveOldSettings(h.data, h.data / "."), h.data / ".");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(FolderTree(h.root.path()), before);
}

TEST(SettingsMove, TheFirstSettingWrittenMakesTheConfigFolder) {
  Home h;
  Settings s;
  s.speed = 2;
  // Home leaves both .config and the folder in it unmade, so saving has to create the whole path.
  ASSERT_TRUE(SaveSettings(h.config, s));
  EXPECT_EQ(LoadSettings(h.config), s);
}

}  // namespace
