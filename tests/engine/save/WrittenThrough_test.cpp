// Every durable change the file layer makes is told to the written-through hook, with its folder,
// so storage kept elsewhere (a browser's) is written after each save point and only then.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/save/FileIo.h"
#include "engine/save/SaveStore.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Hear is a plain function with no state of its own, so what it hears is gathered here, in the
// order of the calls.
std::vector<fs::path> gHeard;
void Hear(const fs::path& folder) { gHeard.push_back(folder); }

// Each test starts with an empty record and the hook in place, and the destructor takes the hook
// away so that later tests write unheard.
struct WrittenThrough : ::testing::Test {
  WrittenThrough() {
    gHeard.clear();
    eng::SetWrittenThroughHook(&Hear);
  }
  ~WrittenThrough() override { eng::SetWrittenThroughHook(nullptr); }
};

TEST_F(WrittenThrough, EachDurableWriteIsHeardWithItsFolderAndNoFailedOne) {
  ScratchFolder dir;
  const fs::path file = dir / "settings.json";
  struct Case {
    const char* what;
    // Held as a function so that the write runs inside the loop, after the record is cleared.
    std::function<bool()> write;
    bool heard;
  };
  const Case cases[] = {
      {"a whole file", [&] { return eng::WriteFileAtomically(file, "{}\n"); }, true},
      {"a line appended", [&] { return eng::AppendLine(dir / "history.jsonl", "{}"); }, true},
      {"a file in no folder", [&] { return eng::WriteFileAtomically(dir / "none" / "x.json", "{}"); }, false},
      {"a line to a folder", [&] { return eng::AppendLine(dir.path(), "{}"); }, false},
  };
  for (const Case& c : cases) {
    gHeard.clear();
    // One flag serves both checks: a write that returns true must be heard exactly once, with the
    // folder and not the file, and one that returns false not at all.
    EXPECT_EQ(c.write(), c.heard) << c.what;
    EXPECT_EQ(gHeard, c.heard ? std::vector<fs::path>{dir.path()} : std::vector<fs::path>{}) << c.what;
  }
}

TEST_F(WrittenThrough, TheSaveIsHeardWhenWrittenAndDeletedNotWhenUnchanged) {
  ScratchFolder dir;
  {
    eng::SaveStore save(dir.path());
    save.FlushIfDirty();
    EXPECT_TRUE(gHeard.empty()) << "nothing changed";
    save.SaveInt("gold", 3);
    EXPECT_TRUE(gHeard.empty()) << "not before the end of the frame";
    save.FlushIfDirty();
    // An assert, because back() on an empty vector is undefined. The number of calls is left open
    // here; only the last folder is checked.
    ASSERT_FALSE(gHeard.empty());
    EXPECT_EQ(gHeard.back(), dir.path());
    gHeard.clear();
    save.FlushIfDirty();
    EXPECT_TRUE(gHeard.empty()) << "written once";
    // The record is still empty from the flush before, so the single entry expected comes from the
    // deletion.
    save.DeleteFile();
    EXPECT_EQ(gHeard, std::vector<fs::path>{dir.path()});
  }
  eng::SetWrittenThroughHook(nullptr);
  // Cleared once the store is destroyed, so only the write below could add to the record.
  gHeard.clear();
  EXPECT_TRUE(eng::WriteFileAtomically(dir / "after.json", "{}"));
  EXPECT_TRUE(gHeard.empty()) << "no hook, no call";
}

}  // namespace
