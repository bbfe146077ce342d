#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/FileBytes.h"

namespace {

namespace fs = std::filesystem;
using eng::SaveStore;

// Tells whether a file was replaced: a write that renames a new file into place changes the
// number, while an untouched file keeps it. Follows links, and gives 0 when there is nothing to
// look at.
ino_t Inode(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A real folder on disk for each test, removed afterwards.
class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "fateroll-save-XXXXXX").string();
    // mkdtemp overwrites the X's in the string itself, so it needs the writable buffer, and tmpl
    // holds the real folder name afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    file = dir / "SaveFile.json";
  }
  void TearDown() override { fs::remove_all(dir); }

  // Appends to the whole name instead of replacing the extension: ".bak" gives SaveFile.json.bak.
  fs::path Sibling(const char* suffix) const { return fs::path(file.string() + suffix); }

  fs::path dir, file;
};

TEST_F(SaveStoreTest, ValuesSurviveIntoANewStore) {
  {
    SaveStore s(dir);
    EXPECT_FALSE(s.FileExists());
    s.SaveInt("gold", 120);
    s.SaveInt("low", INT_MIN);
    s.SaveInt("high", INT_MAX);
    s.SaveColor("colour", 3);
    s.SaveBool("sound", false);
    s.SaveBool("seen", true);
    s.SaveInt("名前 \"q\\\"", -7);  // UTF-8 and characters JSON must escape
    EXPECT_TRUE(s.FileExists());      // pending counts
    EXPECT_FALSE(fs::exists(file));   // nothing is written before the end of the frame
    s.FlushIfDirty();
    EXPECT_FALSE(s.dirty());
  }
  SaveStore s(dir);
  EXPECT_TRUE(s.FileExists());
  // Seven values were saved; the version entry in the file is not counted.
  EXPECT_EQ(s.size(), 7u);
  EXPECT_EQ(s.LoadInt("gold"), 120);
  EXPECT_EQ(s.LoadInt("low"), INT_MIN);
  EXPECT_EQ(s.LoadInt("high"), INT_MAX);
  EXPECT_EQ(s.LoadColor("colour"), 3);
  EXPECT_EQ(s.LoadInt("colour"), 3);  // a colour is an int
  // The fallback is the opposite of the stored value, so a lost key could not pass for a stored
  // false.
  EXPECT_FALSE(s.LoadBool("sound", true));
  EXPECT_TRUE(s.LoadBool("seen"));
  EXPECT_EQ(s.LoadInt("名前 \"q\\\""), -7);
  EXPECT_FALSE(s.HasKey("missing"));
  EXPECT_EQ(s.LoadInt("missing", 5), 5);
  EXPECT_TRUE(s.LoadBool("missing", true));
  EXPECT_FALSE(s.HasKey("_version"));  // the store's own keys are not game values
}

TEST_F(SaveStoreTest, FileIsAFlatSortedObjectOfIntegersAndBooleans) {
  {
    SaveStore s(dir);
    s.SaveBool("zeta", true);
    s.SaveInt("Alpha", 2);
    s.SaveInt("beta", -40);
    s.SaveColor("colour", 1);
  }  // the destructor writes what is pending
  // The keys were saved in another order. They come out sorted by byte, capitals before small
  // letters, but the version stands first by rule and not by sorting: '_' would fall between
  // "Alpha" and "beta".
  EXPECT_EQ(ReadBytes(file),
            "{\n"
            "  \"_version\": 1,\n"
            "  \"Alpha\": 2,\n"
            "  \"beta\": -40,\n"
            "  \"colour\": 1,\n"
            "  \"zeta\": true\n"
            "}\n");
}

TEST_F(SaveStoreTest, WritesOnlyWhatChanged) {
  SaveStore s(dir);
  s.FlushIfDirty();
  EXPECT_FALSE(fs::exists(file)) << "an untouched store writes nothing";

  s.SaveInt("a", 1);
  s.FlushIfDirty();
  // A later write builds its new file while this one still exists, so the two cannot share an
  // inode number. That makes the comparisons below a reliable sign of writing or not writing.
  ino_t first = Inode(file);
  ASSERT_NE(first, 0u);

  s.SaveInt("a", 1);  // the same value again, as a game may do every frame
  EXPECT_FALSE(s.dirty());
  s.FlushIfDirty();
  EXPECT_EQ(Inode(file), first);
  // A second write would have left the first file as a backup, so its absence also shows that
  // nothing was written.
  EXPECT_FALSE(fs::exists(Sibling(".bak")));

  s.SaveBool("a", true);  // same number, other kind: a change
  EXPECT_TRUE(s.dirty());
  s.FlushIfDirty();
  EXPECT_NE(Inode(file), first);
}

TEST_F(SaveStoreTest, KeepsThePreviousFileAsBackup) {
  SaveStore s(dir);
  s.SaveInt("n", 1);
  s.FlushIfDirty();
  EXPECT_FALSE(fs::exists(s.backupPath())) << "no previous file, no backup";
  std::string one = ReadBytes(file);

  s.SaveInt("n", 2);
  s.FlushIfDirty();
  EXPECT_EQ(ReadBytes(s.backupPath()), one);
  std::string two = ReadBytes(file);

  s.SaveInt("n", 3);
  s.FlushIfDirty();
  // The backup trails the save by exactly one write: with 3 saved it holds 2, and the file with 1
  // is gone.
  EXPECT_EQ(ReadBytes(s.backupPath()), two);
  EXPECT_EQ(SaveStore(dir).LoadInt("n"), 3);
  EXPECT_FALSE(fs::exists(s.tempPath()));
  // Counting the folder's entries also catches stray files under names the test does not know.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
      << "only SaveFile.json and its backup";
}

// A crash at either step of a write leaves the old file whole; the next write cleans up.
TEST_F(SaveStoreTest, CrashDuringWriteLeavesTheOldFile) {
  // Each round stops a write at one of its two steps: once the temporary file is made, or once the
  // backup is made too. In both cases the save itself has not been replaced yet.
  for (SaveStore::StopAt at : {SaveStore::StopAt::AfterTempFile, SaveStore::StopAt::AfterBackup}) {
    fs::remove_all(dir);
    fs::create_directory(dir);
    {
      SaveStore s(dir);
      s.SaveInt("n", 1);
      s.FlushIfDirty();
    }
    std::string old = ReadBytes(file);
    {
      SaveStore s(dir);
      s.SaveInt("n", 2);
      s.StopNextWriteForTest(at);
      // The destructor runs right after this flush, and the checks below need it to leave the
      // files as the stopped write left them.
      s.FlushIfDirty();
    }
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_TRUE(fs::exists(Sibling(".tmp"))) << "the crashed write's temporary file is still there";

    testing::internal::CaptureStderr();
    SaveStore s(dir);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a leftover temporary file is not an error";
    EXPECT_EQ(s.LoadInt("n"), 1);
    s.SaveInt("n", 3);
    s.FlushIfDirty();
    EXPECT_FALSE(fs::exists(Sibling(".tmp")));
    EXPECT_FALSE(fs::exists(Sibling(".bak.tmp")));
    // The backup comes from the save that was in place, so it holds n = 1 and nothing of the
    // stopped write's n = 2.
    EXPECT_EQ(ReadBytes(Sibling(".bak")), old);
    EXPECT_EQ(SaveStore(dir).LoadInt("n"), 3);
  }
}

// Where links fail (a browser's storage), the backup and a restored save are copies, and the
// store does as it does with links: nothing said at the first write, the previous file kept at
// each next one, a crash past the backup leaves the old file, a corrupt save comes back from it.
TEST_F(SaveStoreTest, WithoutHardLinksTheBackupIsACopy) {
  SaveStore::UseHardLinksForTest(false);
  struct Links {
    ~Links() { SaveStore::UseHardLinksForTest(true); }
  } links;
  std::string two;
  testing::internal::CaptureStderr();
  {
    SaveStore s(dir);
    s.SaveInt("n", 1);
    s.FlushIfDirty();
    EXPECT_FALSE(fs::exists(s.backupPath())) << "no previous file, no backup";
    const std::string one = ReadBytes(file);
    s.SaveInt("n", 2);
    s.FlushIfDirty();
    EXPECT_EQ(ReadBytes(s.backupPath()), one);
    EXPECT_NE(Inode(s.backupPath()), Inode(file)) << "a copy, not a second name";
    two = ReadBytes(file);
    s.SaveInt("n", 3);
    s.StopNextWriteForTest(SaveStore::StopAt::AfterBackup);
    s.FlushIfDirty();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ReadBytes(file), two);
  EXPECT_EQ(ReadBytes(Sibling(".bak")), two);
  EXPECT_FALSE(fs::exists(Sibling(".bak.tmp")));

  WriteBytes(file, "{\"n\": 4, trunc");
  testing::internal::CaptureStderr();
  {
    SaveStore s(dir);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("continuing from the backup SaveFile.json.bak"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(s.dirty()) << "restored on disk, nothing left to write";
    EXPECT_EQ(ReadBytes(file), two);
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(SaveStore(dir).LoadInt("n"), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(fs::exists(Sibling(".tmp")));
}

TEST_F(SaveStoreTest, StrayTempFileIsIgnoredAndReplaced) {
  {
    SaveStore s(dir);
    s.SaveInt("n", 1);
  }
  // The value 99 appears nowhere else, so it would show at once if the store read its temporary
  // file.
  WriteBytes(Sibling(".tmp"), "{\"n\": 99, trunc");
  SaveStore s(dir);
  EXPECT_EQ(s.LoadInt("n"), 1);
  EXPECT_TRUE(s.FileExists());
  s.SaveInt("m", 2);
  s.FlushIfDirty();
  EXPECT_FALSE(fs::exists(Sibling(".tmp")));
  SaveStore again(dir);
  EXPECT_EQ(again.LoadInt("n"), 1);
  EXPECT_EQ(again.LoadInt("m"), 2);
}

TEST_F(SaveStoreTest, DeleteWithoutAFileIsQuiet) {
  SaveStore s(dir);
  testing::internal::CaptureStderr();
  s.DeleteFile();
  // Having nothing to delete is an ordinary case and must not be reported.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(s.FileExists());

  // Values not yet written are dropped too: nothing comes back at the end of the frame.
  s.SaveInt("n", 1);
  s.DeleteFile();
  // Pending values count as a save, so the delete has to clear them in memory as well as on disk.
  EXPECT_FALSE(s.FileExists());
  EXPECT_FALSE(s.HasKey("n"));
  s.FlushIfDirty();
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(SaveStoreTest, DeleteRemovesFileAndBackupForGood) {
  SaveStore s(dir);
  s.SaveInt("n", 1);
  s.FlushIfDirty();
  s.SaveInt("n", 2);
  s.FlushIfDirty();
  // It takes two writes to get a backup; without this the later check that it was deleted would
  // prove nothing.
  ASSERT_TRUE(fs::exists(s.backupPath()));
  WriteBytes(s.tempPath(), "{\"n\": 3}");  // as if a write had died half-way

  s.DeleteFile();
  EXPECT_FALSE(s.FileExists());
  EXPECT_EQ(s.size(), 0u);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(s.backupPath()));
  EXPECT_FALSE(fs::exists(s.tempPath()));
  EXPECT_TRUE(fs::is_empty(dir));
  // The delete also leaves the store with nothing pending, so the flush at the end of the frame
  // cannot bring the file back.
  s.FlushIfDirty();
  EXPECT_FALSE(fs::exists(file));

  SaveStore fresh(dir);
  EXPECT_FALSE(fresh.FileExists());
  EXPECT_FALSE(fresh.HasKey("n"));

  // A new game after the delete writes only its own values, and keeps no old backup.
  s.SaveBool("new", true);
  s.FlushIfDirty();
  EXPECT_FALSE(fs::exists(s.backupPath()));
  SaveStore after(dir);
  // If the delete had cleared the disk but not the memory, the old "n" would be written again
  // beside "new" and the size would be 2.
  EXPECT_EQ(after.size(), 1u);
  EXPECT_FALSE(after.HasKey("n"));
}

TEST_F(SaveStoreTest, ReadingTheOtherKindGivesTheFallbackAndSaysSoOnce) {
  SaveStore s(dir);
  s.SaveInt("count", 1);
  s.SaveBool("flag", true);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(s.LoadBool("count"));
  EXPECT_TRUE(s.LoadBool("count", true));
  EXPECT_EQ(s.LoadInt("flag", -1), -1);
  EXPECT_EQ(s.LoadColor("flag", 4), 4);
  std::string err = testing::internal::GetCapturedStderr();
  // Four wrong reads give two lines, since the report is made once per key: the two reads of
  // "count" share one, and so do LoadInt and LoadColor on "flag".
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_NE(err.find("\"count\" holds an integer, read as a boolean"), std::string::npos) << err;
  EXPECT_NE(err.find("\"flag\" holds a boolean, read as an integer"), std::string::npos) << err;
}

TEST_F(SaveStoreTest, ValuesOutsideTheirRangeAreNotUsed) {
  enum class Colour { Red, Green, Blue };
  SaveStore s(dir);
  s.SaveEnum("good", Colour::Blue);
  s.SaveInt("bad", 7);
  s.SaveInt("negative", -1);
  testing::internal::CaptureStderr();
  // The last argument is the number of enumerators, so 3 allows 0 to 2. Blue is 2, the highest
  // value accepted.
  EXPECT_EQ(s.LoadEnum("good", Colour::Red, 3), Colour::Blue);
  EXPECT_EQ(s.LoadEnum("bad", Colour::Green, 3), Colour::Green);
  EXPECT_EQ(s.LoadEnum("negative", Colour::Green, 3), Colour::Green);
  EXPECT_EQ(s.LoadEnum("missing", Colour::Green, 3), Colour::Green);
  // Both bounds are inclusive: 7 is accepted in 0..7.
  EXPECT_EQ(s.LoadInt("bad", 0, 0, 7), 7);
  // The fallback is handed back as given, without being fitted to the range: 1 comes back although
  // the range is 8..9.
  EXPECT_EQ(s.LoadInt("bad", 1, 8, 9), 1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("\"bad\" holds 7, outside 0..2"), std::string::npos) << err;
  EXPECT_NE(err.find("\"negative\" holds -1, outside 0..2"), std::string::npos) << err;
}

TEST_F(SaveStoreTest, KeysOfTheStoreItselfCannotBeSaved) {
  SaveStore s(dir);
  // In a debug build the statement runs in a child process that must die. In a release build it
  // runs right here and must do nothing, which is what the size and dirty checks at the end are
  // for.
  EXPECT_DEBUG_DEATH(s.SaveInt("_version", 2), "");
  EXPECT_DEBUG_DEATH(s.SaveBool("", true), "");
  EXPECT_DEBUG_DEATH(s.SaveInt("\xff", 1), "");
  EXPECT_EQ(s.size(), 0u);
  EXPECT_FALSE(s.dirty());
}

TEST_F(SaveStoreTest, FailedWriteIsSaidOnceAndRetriedOnTheNextChangeOnly) {
  // A plain file stands where the store wants its folder. Unlike missing permissions, this makes
  // the write fail for root too.
  fs::path notAFolder = dir / "plain-file";
  WriteBytes(notAFolder, "x");
  std::string err;
  {
    SaveStore s(notAFolder);
    s.SaveInt("n", 1);
    testing::internal::CaptureStderr();
    s.FlushIfDirty();
    s.FlushIfDirty();
    s.FlushIfDirty();
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "no report (nor write) every frame: " << err;
    EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
    // A failed write keeps its values pending, yet the repeated flushes above did not try again: a
    // retry waits for the next change.
    EXPECT_TRUE(s.dirty());
    EXPECT_TRUE(s.FileExists()) << "the values are still pending";

    testing::internal::CaptureStderr();
    s.SaveInt("n", 2);
    s.FlushIfDirty();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the retry fails again, quietly";
    EXPECT_TRUE(s.dirty());
    // This capture starts inside the block and is read after it, so that it covers the
    // destructor's own attempt to write.
    testing::internal::CaptureStderr();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nor does the destructor's last try say it again";

  // Once the folder can be made, the next change is written; a later failure is said again.
  {
    SaveStore s(notAFolder);
    s.SaveInt("n", 3);
    testing::internal::CaptureStderr();
    s.FlushIfDirty();
    // With the plain file gone the store can make the folder itself, but it still takes the change
    // to 4 to set off the retry.
    fs::remove(notAFolder);
    s.SaveInt("n", 4);
    s.FlushIfDirty();
    EXPECT_FALSE(s.dirty());
    EXPECT_EQ(SaveStore(notAFolder).LoadInt("n"), 4);
    fs::remove_all(notAFolder);
    WriteBytes(notAFolder, "x");
    s.SaveInt("n", 5);
    s.FlushIfDirty();
    // Read before the block ends, so the destructor's last attempt at writing 5 is not counted.
    err = testing::internal::GetCapturedStderr();
  }
  // One line for the failure at 3 and one for the failure at 5: the successful write of 4 in
  // between lets the store report again.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

// Files the store accepts, including forms it never writes itself.
TEST_F(SaveStoreTest, AcceptsHandWrittenFlatObjects) {
  // One file text with the values it must give. The size leaves out the version entry, so the case
  // named "one line" has four keys but a size of 3.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::pair<std::string, int>> ints;
    std::size_t size;
  } cases[] = {
      {"empty object", "{}", {}, 0},
      {"no version", "{\"a\":1}", {{"a", 1}}, 1},
      {"one line", "{\"_version\":1,\"a\":-0,\"b\":2147483647,\"c\":-2147483648}",
       {{"a", 0}, {"b", INT_MAX}, {"c", INT_MIN}}, 3},
      {"byte order mark", "\xef\xbb\xbf{\"a\": 5}\n", {{"a", 5}}, 1},
      {"escaped key", "{\"\\u00e9\\n\": 4}", {{"\xc3\xa9\n", 4}}, 1},
      {"whitespace", " \t\r\n{ \"a\" :\n 6 } \n\n", {{"a", 6}}, 1},
  };
  for (const Case& c : cases) {
    WriteBytes(file, c.bytes);
    testing::internal::CaptureStderr();
    // Nothing is changed in this store, so its destructor writes nothing and the next case starts
    // from just the bytes it puts there.
    SaveStore s(dir);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    EXPECT_TRUE(s.FileExists()) << c.name;
    EXPECT_EQ(s.size(), c.size) << c.name;
    // No case holds 12345, so a key that was not loaded cannot pass by way of the fallback.
    for (auto& [k, v] : c.ints) EXPECT_EQ(s.LoadInt(k, 12345), v) << c.name << " " << k;
    EXPECT_FALSE(fs::exists(s.badPath())) << c.name;
  }
}

// Each of these is moved aside next to an older moved-aside file (which stays), reported in one
// line that names the file and the problem, and the store starts empty.
TEST_F(SaveStoreTest, CorruptAndHostileFilesAreMovedAside) {
  // Neither deep text is ever closed, yet the cases expect a complaint about the kind of value
  // found, not about invalid JSON. So the first wrong value has to end the reading, before the
  // depth or the missing end matters.
  const std::string deepLists(100000, '[');
  std::string deepObjects;
  for (int i = 0; i < 100000; ++i) deepObjects += "{\"a\":";
  struct Case {
    const char* name;
    // A std::string and not a C string, because one case ends in a NUL: its text is 8 characters
    // long, and the length of 9 keeps the extra byte.
    std::string bytes;
    const char* problem;  // part of the stderr line
  } cases[] = {
      {"empty", "", "is empty"},
      {"only whitespace", " \n", "not valid JSON"},
      {"truncated in a value", "{\"a\": 1, \"b\": tr", "not valid JSON"},
      {"truncated after a value", "{\"a\": 1", "not valid JSON"},
      {"missing comma", "{\"a\": 1 \"b\": 2}", "not valid JSON"},
      {"trailing garbage", "{\"a\": 1} x", "not valid JSON"},
      {"two objects", "{\"a\": 1}{}", "not valid JSON"},
      {"trailing NUL", std::string("{\"a\": 1}\0", 9), "not valid JSON"},
      {"comment", "{\"a\": 1 /* c */}", "not valid JSON"},
      {"array", "[1, 2]", "top level is a list"},
      {"number", "42", "top level is an integer"},
      {"string", "\"save\"", "top level is a string"},
      {"null", "null", "top level is null"},
      {"object in object", "{\"a\": {\"b\": 1}}", "key \"a\" holds an object"},
      {"array value", "{\"a\": 1, \"b\": [1]}", "key \"b\" holds a list"},
      {"100k brackets", deepLists, "top level is a list"},
      {"100k nested objects", deepObjects, "key \"a\" holds an object"},
      {"string value", "{\"a\": \"1\"}", "key \"a\" holds a string"},
      {"real value", "{\"a\": 1.5}", "holds the real number 1.5"},
      {"whole real", "{\"a\": 2.0}", "holds the real number 2.0"},
      {"exponent", "{\"a\": 1e2}", "holds the real number 1e2"},
      {"null value", "{\"a\": null}", "key \"a\" holds null"},
      {"2^40", "{\"a\": 1099511627776}", "holds the integer 1099511627776"},
      {"2^31", "{\"a\": 2147483648}", "holds the integer 2147483648"},
      {"-2^31-1", "{\"a\": -2147483649}", "holds the integer -2147483649"},
      {"past 64 bits", "{\"a\": 99999999999999999999999}", "holds the real number"},
      {"1e400", "{\"a\": 1e400}", "number overflow"},
      {"bad UTF-8 key", "{\"\xff\": 1}", "not valid JSON"},
      {"overlong UTF-8 key", "{\"\xc0\xaf\": 1}", "not valid JSON"},
      {"truncated UTF-8 key", "{\"\xe6\x97\": 1}", "not valid JSON"},
      {"lone surrogate escape", "{\"\\ud800\": 1}", "not valid JSON"},
      {"bad UTF-8 string value", "{\"a\": \"\xfe\"}", "not valid JSON"},
      // Our writer never repeats a key; a file that does was damaged or edited, and either value
      // could be the meant one.
      {"duplicate key", "{\"a\": 1, \"b\": 2, \"a\": 1}", "key \"a\" appears twice"},
      {"duplicate version", "{\"_version\": 1, \"_version\": 1}", "appears twice"},
      {"empty key", "{\"\": 1}", "a key is empty"},
      {"unknown store key", "{\"_x\": 1}", "key \"_x\" is not one of the store's own keys"},
      {"newer version", "{\"_version\": 2, \"a\": 1}", "unsupported _version"},
      {"version as boolean", "{\"_version\": true}", "unsupported _version"},
  };
  // With the plain .bad name taken, each case's file has to go to .bad.1, and this one must keep
  // its bytes throughout.
  WriteBytes(Sibling(".bad"), "older bad file");
  for (const Case& c : cases) {
    WriteBytes(file, c.bytes);
    testing::internal::CaptureStderr();
    SaveStore s(dir);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.size(), 0u) << c.name;
    EXPECT_FALSE(s.FileExists()) << c.name;
    EXPECT_FALSE(s.HasKey("a")) << c.name;
    // The bad file could be moved out of the way, so the store may write a new save. It becomes
    // read-only when the file has to stay.
    EXPECT_FALSE(s.readOnly()) << c.name;
    EXPECT_FALSE(fs::exists(file)) << c.name;
    EXPECT_EQ(ReadBytes(Sibling(".bad")), "older bad file") << c.name;
    // Moving keeps the bytes as they were, so the player's damaged save can still be looked at.
    EXPECT_EQ(ReadBytes(Sibling(".bad.1")), c.bytes) << c.name;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << ": " << err;
    EXPECT_NE(err.find(file.string()), std::string::npos) << c.name << ": " << err;
    EXPECT_NE(err.find(c.problem), std::string::npos) << c.name << ": " << err;
    EXPECT_NE(err.find("moved to SaveFile.json.bad.1, starting without a save"), std::string::npos)
        << c.name << ": " << err;
    // The deep objects are 500,000 bytes long, so the message must not quote the file at length.
    EXPECT_LT(err.size(), 400u) << c.name << ": the line stays short";
    // Frees the name again; otherwise the next case would be moved to .bad.2 and fail the checks
    // on .bad.1.
    fs::remove(Sibling(".bad.1"));
  }
  // After a bad file the game saves as usual.
  SaveStore s(dir);
  s.SaveInt("a", 1);
  s.FlushIfDirty();
  EXPECT_EQ(SaveStore(dir).LoadInt("a"), 1);
}

TEST_F(SaveStoreTest, AFolderNamedLikeTheFileIsMovedAside) {
  fs::create_directory(file);
  testing::internal::CaptureStderr();
  SaveStore s(dir);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("is not a regular file"), std::string::npos) << err;
  EXPECT_FALSE(s.FileExists());
  // The folder is renamed like a bad file, which frees the name for the real save written below.
  EXPECT_TRUE(fs::is_directory(s.badPath()));
  s.SaveInt("a", 1);
  s.FlushIfDirty();
  EXPECT_EQ(SaveStore(dir).LoadInt("a"), 1);
}

// Whatever lies at SaveFile.json.tmp before a write is removed, never written through, and never
// ends up in the save's place.
TEST_F(SaveStoreTest, TheTemporaryFileIsMadeAfreshWhateverLiesThere) {
  fs::path victim = dir / "victim.txt";
  // Each case puts something at the temporary file's name before the write. Writing through a link
  // would change or create a file elsewhere, and renaming the link would make the save itself a
  // link.
  struct Case {
    const char* name;
    void (*plant)(const fs::path& tmp, const fs::path& victim);
  } cases[] = {
      {"stale file", [](const fs::path& tmp, const fs::path&) { WriteBytes(tmp, "{\"n\": 99, trunc"); }},
      {"link to a file", [](const fs::path& tmp, const fs::path& v) { fs::create_symlink(v, tmp); }},
      {"dangling link", [](const fs::path& tmp, const fs::path& v) { fs::create_symlink(v.string() + ".none", tmp); }},
      {"hard link to a file", [](const fs::path& tmp, const fs::path& v) { fs::create_hard_link(v, tmp); }},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directory(dir);
    WriteBytes(victim, "not the game's");
    c.plant(fs::path(file.string() + ".tmp"), victim);
    {
      SaveStore s(dir);
      s.SaveInt("n", 1);
      testing::internal::CaptureStderr();
      s.FlushIfDirty();
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    }
    EXPECT_EQ(ReadBytes(victim), "not the game's") << c.name;
    // Opening the dangling link for writing would have created its target, which the check of the
    // victim's bytes would miss.
    EXPECT_FALSE(fs::exists(victim.string() + ".none")) << c.name;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << c.name << ": the save is a file, not a link";
    // A hard link looks like any regular file, so only a shared inode would show that the victim
    // had become the save.
    EXPECT_NE(Inode(file), Inode(victim)) << c.name;
    // Looks at the name itself without following it; a plain exists would call a dangling link
    // absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Sibling(".tmp")))) << c.name;
    EXPECT_EQ(SaveStore(dir).LoadInt("n"), 1) << c.name;
  }
}

// Runs `body` in a child process and gives back what it returns: empty when all went well, else
// what went wrong. An unprivileged child cannot read a file of mode 000: as root, which reads
// everything, it becomes the user nobody first.
std::string InChild(bool unprivileged, const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    bool drop = unprivileged && ::geteuid() == 0;
    // The group is changed first, because a process that has given up root may no longer change
    // it. If either change fails the body does not run, and the reason is returned in its place.
    std::string out = drop && (::setgid(65534) != 0 || ::setuid(65534) != 0) ? "cannot become nobody" : body();
    // _exit ends the child without running the destructors and test teardown it inherited, which
    // would otherwise remove the folder the parent is still using.
    if (::write(fds[1], out.data(), out.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child that crashed may have written nothing, and empty text means success, so the exit
  // status has to be checked as well.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " (the child failed)";
  return out;
}

// A save that exists but cannot be read stays where it is, is said once, and nothing in the run
// writes over it or deletes it.
TEST_F(SaveStoreTest, AnUnreadableSaveIsLeftAloneForTheWholeRun) {
  const std::string good = "{\n  \"_version\": 1,\n  \"n\": 7\n}\n";
  struct Case {
    const char* name;
    const char* problem;
    bool unprivileged;
    void (*make)(const fs::path& file, const std::string& good);
  } cases[] = {
      {"permission denied", "Permission denied", true,
       [](const fs::path& f, const std::string& g) { WriteBytes(f, g), fs::permissions(f, fs::perms::none); }},
      // Reading /proc/<pid>/mem at offset 0 fails with EIO: a real read error on any machine.
      {"input/output error", "Input/output error", false,
       [](const fs::path& f, const std::string&) { fs::create_symlink("/proc/self/mem", f); }},
      {"link loop", "Too many levels of symbolic links", false,
       [](const fs::path& f, const std::string&) { fs::create_symlink(f.filename(), f); }},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directory(dir);
    fs::permissions(dir, fs::perms::all);  // the unprivileged child may write here, if it wanted
    c.make(file, good);
    // A good backup lies ready and must not be used: the save may be perfectly fine and just out
    // of reach, so going on from older values would be wrong.
    WriteBytes(Sibling(".bak"), "{\"n\": 6}");
    // Failed expectations inside the child would be lost with it, so the body returns its findings
    // as text for the parent to check.
    std::string problem = InChild(c.unprivileged, [&]() -> std::string {
      testing::internal::CaptureStderr();
      {
        SaveStore s(dir);
        if (!s.readOnly() || s.size() != 0 || s.loadedFromBackup()) return "not left alone";
        // Tries every way of touching the disk in turn: a change with a flush, a delete, another
        // change with a flush, and then the destructor at the end of the block.
        s.SaveInt("n", 8);
        s.FlushIfDirty();
        s.DeleteFile();
        s.SaveInt("n", 9);
        s.FlushIfDirty();
      }
      std::string err = testing::internal::GetCapturedStderr();
      if (std::count(err.begin(), err.end(), '\n') != 1 || err.find(c.problem) == err.npos ||
          err.find("left as it is") == err.npos)
        return "stderr: " + err;
      return {};
    });
    EXPECT_EQ(problem, "") << c.name;
    // The link itself is examined, since following the looping one fails with an error.
    EXPECT_TRUE(fs::exists(fs::symlink_status(file))) << c.name;
    if (fs::is_regular_file(fs::symlink_status(file))) {
      // Just the permission case leaves a regular file here. Its mode is 000, so reading has to be
      // allowed again before the bytes can be compared.
      fs::permissions(file, fs::perms::owner_read);
      EXPECT_EQ(ReadBytes(file), good) << c.name;
    }
    EXPECT_EQ(ReadBytes(Sibling(".bak")), "{\"n\": 6}") << c.name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(Sibling(".bad")))) << c.name;
    EXPECT_FALSE(fs::exists(Sibling(".tmp"))) << c.name;
  }
}

TEST_F(SaveStoreTest, MovedAsideFilesAreNumberedAndNeverReplaced) {
  testing::internal::CaptureStderr();
  // Each store moves the bad file aside as it is made, so the next round finds the save's name
  // free. The first goes to .bad, then .bad.1 and .bad.2.
  for (int i = 0; i < 3; ++i) {
    WriteBytes(file, "bad " + std::to_string(i));
    SaveStore s(dir);
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadBytes(Sibling(".bad")), "bad 0");
  EXPECT_EQ(ReadBytes(Sibling(".bad.1")), "bad 1");
  EXPECT_EQ(ReadBytes(Sibling(".bad.2")), "bad 2");
  EXPECT_NE(err.find("moved to SaveFile.json.bad.2"), std::string::npos) << err;

  // A gap is filled; a link by a .bad name counts as taken and is not followed.
  fs::remove(Sibling(".bad.1"));
  // The link's target does not exist, so a check that follows links would take .bad.3 for a free
  // name.
  fs::create_symlink("nowhere", Sibling(".bad.3"));
  WriteBytes(file, "bad 3");
  testing::internal::CaptureStderr();
  { SaveStore s(dir); }
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadBytes(Sibling(".bad.1")), "bad 3");
  WriteBytes(file, "bad 4");
  testing::internal::CaptureStderr();
  { SaveStore s(dir); }
  // .bad, .bad.1 and .bad.2 are files and .bad.3 is the link, so 4 is the first free number.
  EXPECT_NE(testing::internal::GetCapturedStderr().find("moved to SaveFile.json.bad.4"), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(Sibling(".bad.3")));

  // With every name taken the bad file stays, and is not written over.
  for (int n = 5; n < SaveStore::kMaxBadFiles; ++n) WriteBytes(Sibling((".bad." + std::to_string(n)).c_str()), "x");
  WriteBytes(file, "bad 5");
  testing::internal::CaptureStderr();
  {
    SaveStore s(dir);
    EXPECT_TRUE(s.readOnly());
    // A pending value gives the destructor something to write, which a read-only store must hold
    // back.
    s.SaveInt("n", 1);
  }
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadBytes(file), "bad 5");
  // The capture spans the whole block, so holding back the write must not add a second line.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("could not move it aside"), std::string::npos) << err;
}

// A corrupt save whose backup is good continues from the backup, in one line; the backup is
// back in the save's place, and stays the backup at the next write.
TEST_F(SaveStoreTest, ACorruptSaveContinuesFromAGoodBackup) {
  // Laid out just as the store writes it, so that the bytes can be compared after the store has
  // put the file back and written again.
  const std::string backup = "{\n  \"_version\": 1,\n  \"map\": 3\n}\n";
  struct Case {
    const char* name;
    const char* backupBytes;  // null: no backup
    bool fromBackup;
    const char* said;
  } cases[] = {
      {"good backup", backup.c_str(), true, "continuing from the backup SaveFile.json.bak"},
      {"no backup", nullptr, false, "moved to SaveFile.json.bad, starting without a save"},
      {"corrupt backup", "{\"map\": 3", false, "the backup SaveFile.json.bak not valid JSON"},
      {"empty backup", "", false, "the backup SaveFile.json.bak is empty"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directory(dir);
    // The damaged save says 4 and the good backup 3, so the loaded value shows which file it came
    // from.
    WriteBytes(file, "{\"map\": 4, trunc");
    if (c.backupBytes) WriteBytes(Sibling(".bak"), c.backupBytes);
    testing::internal::CaptureStderr();
    {
      SaveStore s(dir);
      std::string err = testing::internal::GetCapturedStderr();
      // Even with both files damaged there is one line, which gives the problem of each.
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << ": " << err;
      EXPECT_NE(err.find("not valid JSON"), std::string::npos) << c.name << ": " << err;
      EXPECT_NE(err.find(c.said), std::string::npos) << c.name << ": " << err;
      EXPECT_EQ(s.loadedFromBackup(), c.fromBackup) << c.name;
      EXPECT_EQ(s.FileExists(), c.fromBackup) << c.name;
      EXPECT_EQ(s.LoadInt("map", -1), c.fromBackup ? 3 : -1) << c.name;
      EXPECT_EQ(ReadBytes(Sibling(".bad")), "{\"map\": 4, trunc") << c.name;
      // The backup is put in the save's place while loading, before anything is changed or
      // flushed.
      EXPECT_EQ(fs::exists(file), c.fromBackup) << c.name;
    }
    if (!c.fromBackup) continue;
    // The next run reads the restored save without a word; its next write keeps the backup.
    testing::internal::CaptureStderr();
    SaveStore next(dir);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    EXPECT_EQ(next.LoadInt("map"), 3) << c.name;
    next.SaveInt("map", 4);
    next.FlushIfDirty();
    // The restored save has the same bytes as the backup it came from, so the next write, which
    // turns the save into the backup, leaves them unchanged.
    EXPECT_EQ(ReadBytes(Sibling(".bak")), backup) << c.name;
    EXPECT_EQ(SaveStore(dir).LoadInt("map"), 4) << c.name;
    // Deleting the save (a new game, a lost or finished run) takes the backup with it.
    next.DeleteFile();
    EXPECT_FALSE(fs::exists(file)) << c.name;
    EXPECT_FALSE(fs::exists(Sibling(".bak"))) << c.name;
    EXPECT_FALSE(SaveStore(dir).FileExists()) << c.name;
  }
}

// Whatever the folder holds beside the save when a write starts, the write leaves the save, the
// save before it as the backup, and no spare name.
TEST_F(SaveStoreTest, AWriteLeavesNoSpareNameWhateverItFinds) {
  const std::string previous = "{\n  \"_version\": 1,\n  \"map\": 3\n}\n";
  const fs::path outside = dir.parent_path() / (dir.filename().string() + "-outside");
  struct Case {
    const char* name;
    std::function<void()> arrange;  // after the save holds `previous`
    bool corruptFirst;              // the save read is corrupt: the store restores the backup
  } cases[] = {
      {"restored from the backup by a link", [&] { WriteBytes(Sibling(".bak"), previous); }, true},
      {"a spare name left by a write that died", [&] { WriteBytes(Sibling(".bak.tmp"), "{\"map\": 1}"); }, false},
      {"a link planted as the spare name", [&] { fs::create_symlink(outside, Sibling(".bak.tmp")); }, false},
      {"a link planted as the temporary file", [&] { fs::create_symlink(outside, Sibling(".tmp")); }, false},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directory(dir);
    WriteBytes(outside, "not the game's");
    WriteBytes(file, c.corruptFirst ? "{\"map\": 4, trunc" : previous);
    c.arrange();
    testing::internal::CaptureStderr();
    SaveStore s(dir);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(s.LoadInt("map"), 3) << c.name;
    s.SaveInt("map", 5);
    s.FlushIfDirty();
    EXPECT_EQ(ReadBytes(Sibling(".bak")), previous) << c.name;
    EXPECT_EQ(SaveStore(dir).LoadInt("map"), 5) << c.name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(Sibling(".bak.tmp")))) << c.name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(Sibling(".tmp")))) << c.name;
    EXPECT_EQ(ReadBytes(outside), "not the game's") << c.name;
    // And the next write, in the same run, too.
    s.SaveInt("map", 6);
    s.FlushIfDirty();
    EXPECT_EQ(SaveStore(dir).LoadInt("map"), 6) << c.name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(Sibling(".bak.tmp")))) << c.name;
  }
  fs::remove(outside);
}

// The game rejects a value it cannot produce: the file is treated as corrupt, the backup comes
// in if it parses, and a rejected backup leaves nothing to load.
TEST_F(SaveStoreTest, RejectedValuesFallBackToTheBackupOnce) {
  // Each call opens a store and writes through its destructor, so each call with a new value also
  // moves the previous save to the backup.
  auto save = [&](int hp) {
    SaveStore s(dir);
    s.SaveInt("teamHP", hp);
  };
  save(40);
  save(-5);  // the backup now holds 40
  std::string err;
  {
    SaveStore s(dir);
    // The store loads -5 without complaint, since any int is valid to it. The range is the
    // caller's rule, enforced through RejectLoaded.
    ASSERT_EQ(s.LoadInt("teamHP"), -5);
    testing::internal::CaptureStderr();
    // True means that other values, those of the backup, are now loaded, so the caller has to
    // check them in turn.
    EXPECT_TRUE(s.RejectLoaded("teamHP -5 outside 0..100"));
    err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(s.loadedFromBackup());
    EXPECT_EQ(s.LoadInt("teamHP"), 40);
    // The backup already stands in the save's place on disk, so there is nothing left to write.
    EXPECT_FALSE(s.dirty());
  }
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("teamHP -5 outside 0..100; moved to SaveFile.json.bad, continuing from the backup"),
            std::string::npos)
      << err;
  EXPECT_EQ(SaveStore(dir).LoadInt("teamHP"), 40) << "the backup is the save again";

  // Out of range in the backup too: nothing is left to load, and the bad files are kept.
  save(-5);
  // The save now holds -6 and the backup -5, so both have to be rejected, one after the other.
  save(-6);
  {
    SaveStore s(dir);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(s.RejectLoaded("teamHP -6"));
    // The loaded values now come from the backup, and there is no further file to fall back on, so
    // the answer is false and the store is emptied.
    EXPECT_FALSE(s.RejectLoaded("teamHP -5"));
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.size(), 0u);
    EXPECT_FALSE(s.FileExists());
    EXPECT_FALSE(s.RejectLoaded("again")) << "nothing loaded, nothing to do";
  }
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  // The line names the backup, where the rejected values came from. Its number is 2 because the
  // first part of the test took .bad and the -6 file .bad.1.
  EXPECT_NE(err.find("SaveFile.json.bak: teamHP -5; moved to SaveFile.json.bad.2, starting without a save"),
            std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(Sibling(".bak")));
  EXPECT_NE(ReadBytes(Sibling(".bad.1")).find("-6"), std::string::npos);
  EXPECT_NE(ReadBytes(Sibling(".bad.2")).find("-5"), std::string::npos);
  EXPECT_FALSE(SaveStore(dir).FileExists());

  // Without a backup, a rejected save starts empty; nothing loaded, nothing rejected.
  fs::remove_all(dir);
  fs::create_directory(dir);
  save(-5);
  {
    SaveStore s(dir);
    testing::internal::CaptureStderr();
    // False does not mean that nothing happened: the save has been moved aside and reported, but
    // no values are left to go on with.
    EXPECT_FALSE(s.RejectLoaded("teamHP -5"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("starting without a save"), std::string::npos);
    EXPECT_EQ(s.size(), 0u);
  }
  SaveStore empty(dir);
  testing::internal::CaptureStderr();
  // Here nothing was loaded, so the call returns false without a report.
  EXPECT_FALSE(empty.RejectLoaded("nothing"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
