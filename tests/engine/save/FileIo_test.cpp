/*
 * Puts links, FIFOs, folders, devices and a size limit in the way of file access, and checks how
 * reading, atomic writing, appending and writing outputs answer. The table-driven tests build each
 * case in a scratch folder of its own, through a function that plants the obstacle, then compare
 * the result, the message and what lies on disk. Outputs go through three calls in order:
 * CheckOutput, WriteOutput, then ReleaseOutputs to let go of what the check opened.
 */
#include "engine/save/FileIo.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "support/FileBytes.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using eng::FollowLinks;
using Status = eng::ReadResult::Status;


// Every case runs where a FIFO is involved, so a blocking open would hang the test rather than
// fail it: the test program's own timeout is the guard, and none of these may need it.
TEST(FileIo, ReadingTellsWhatStandsInTheFilesPlace) {
  struct Case {
    const char* name;
    // Plants the case at `file`, with `dir` as room for a link's target. It returns void because
    // ASSERT_EQ needs that; a failed one leaves only this function, not the test.
    std::function<void(const fs::path& file, const fs::path& dir)> make;
    FollowLinks follow;
    Status status;
    const char* said;  // in Describe()
    // Left out for a failing case, so it stays empty: a refused read must hand back no part of the
    // file, not even the 64 bytes that fit of 65.
    std::string bytes = {};
  } cases[] = {
      {"a file", [](auto& f, auto&) { WriteBytes(f, "hello"); }, FollowLinks::No, Status::Ok, "", "hello"},
      {"an empty file", [](auto& f, auto&) { WriteBytes(f, ""); }, FollowLinks::No, Status::Ok, ""},
      {"exactly the bound", [](auto& f, auto&) { WriteBytes(f, std::string(64, 'x')); }, FollowLinks::No, Status::Ok, "",
       std::string(64, 'x')},
      {"one byte past the bound", [](auto& f, auto&) { WriteBytes(f, std::string(65, 'x')); }, FollowLinks::No,
       Status::TooBig, "larger than 64 bytes"},
      {"nothing", [](auto&, auto&) {}, FollowLinks::No, Status::Absent, "does not exist"},
      {"a FIFO", [](auto& f, auto&) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, FollowLinks::No, Status::NotRegular,
       "a FIFO"},
      {"a link to a FIFO, followed", [](auto& f, auto& d) {
         ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0644), 0);
         fs::create_symlink(d / "fifo", f);
       }, FollowLinks::Yes, Status::NotRegular, "a FIFO"},
      {"a folder", [](auto& f, auto&) { fs::create_directory(f); }, FollowLinks::No, Status::NotRegular, "a folder"},
      {"a device", [](auto& f, auto&) { fs::create_symlink("/dev/zero", f); }, FollowLinks::Yes, Status::NotRegular,
       "a device"},
      {"a link to a file", [](auto& f, auto& d) {
         WriteBytes(d / "outside", "secret");
         fs::create_symlink(d / "outside", f);
       }, FollowLinks::No, Status::Link, "symbolic link"},
      {"a link to a file, followed", [](auto& f, auto& d) {
         WriteBytes(d / "outside", "secret");
         fs::create_symlink(d / "outside", f);
       }, FollowLinks::Yes, Status::Ok, "", "secret"},
      {"a dangling link", [](auto& f, auto& d) { fs::create_symlink(d / "none", f); }, FollowLinks::No, Status::Link,
       "symbolic link"},
      {"a dangling link, followed", [](auto& f, auto& d) { fs::create_symlink(d / "none", f); }, FollowLinks::Yes,
       Status::Absent, "does not exist"},
      // Says its size is 0 and holds more than the bound: the bound holds while reading too.
      {"a file larger than it says", [](auto& f, auto&) { fs::create_symlink("/proc/self/maps", f); }, FollowLinks::Yes,
       Status::TooBig, "larger than"},
      {"a read error", [](auto& f, auto&) { fs::create_symlink("/proc/self/mem", f); }, FollowLinks::Yes,
       Status::Unreadable, "Input/output error"},
  };
  for (const Case& c : cases) {
    ScratchFolder dir;
    const fs::path file = dir / "f";
    c.make(file, dir.path());
    eng::ReadResult r = eng::ReadRegularFile(file, 64, c.follow);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.Describe();
    EXPECT_EQ(r.bytes, c.bytes) << c.name;
    if (!r.ok()) {
      EXPECT_NE(r.Describe().find(c.said), std::string::npos) << c.name << ": " << r.Describe();
    }
  }
}

TEST(FileIo, AnAtomicWriteReplacesTheFileAndNeverWritesThroughALink) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& tmp, const fs::path& outside)> make;
  } cases[] = {
      {"no file yet", [](auto&, auto&, auto&) {}},
      {"an old file", [](auto& f, auto&, auto&) { WriteBytes(f, "old and longer than the new"); }},
      {"a stale temporary file", [](auto&, auto& t, auto&) { WriteBytes(t, "half a wri"); }},
      {"the temporary a link to a file outside", [](auto&, auto& t, auto& o) { fs::create_symlink(o, t); }},
      {"the temporary a dangling link", [](auto&, auto& t, auto& o) { fs::create_symlink(o.string() + ".none", t); }},
      {"the temporary a FIFO", [](auto&, auto& t, auto&) { ASSERT_EQ(::mkfifo(t.c_str(), 0644), 0); }},
      {"the file a link to a file outside", [](auto& f, auto&, auto& o) { fs::create_symlink(o, f); }},
  };
  for (const Case& c : cases) {
    ScratchFolder dir;
    fs::create_directory(dir / "save");
    // The temporary's name comes from the module that writes it, so the planted obstacle lies
    // exactly where the write will go. `outside` is beyond the save folder and shows whether
    // anything was written through a link.
    const fs::path file = dir / "save" / "settings.json", tmp = eng::TemporaryBeside(file), outside = dir / "outside";
    WriteBytes(outside, "untouched");
    c.make(file, tmp, outside);
    std::string why;
    EXPECT_TRUE(eng::WriteFileAtomically(file, "new", &why)) << c.name << ": " << why;
    // symlink_status looks at the name itself. If it were followed, a link to `outside` would
    // count as a regular file and the check would pass.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << c.name << ": a file, not a link";
    // The old file shows that the content is replaced, not written over in place: "new" laid over
    // "old and longer than the new" would leave "new and longer than the new".
    EXPECT_EQ(ReadBytes(file), "new") << c.name;
    EXPECT_EQ(ReadBytes(outside), "untouched") << c.name;
    // Through symlink_status a dangling link left behind still counts as existing; a plain exists
    // would follow it and report nothing there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp))) << c.name;
  }
}

TEST(FileIo, AFailedAtomicWriteSaysWhyAndLeavesNothing) {
  ScratchFolder dir;
  std::string why;
  // The parent folder is not made for the caller, so the failure comes at the temporary file, and
  // the message names f.tmp and not f.
  EXPECT_FALSE(eng::WriteFileAtomically(dir / "missing" / "f", "x", &why));
  EXPECT_NE(why.find("f.tmp: No such file or directory"), std::string::npos) << why;
  fs::create_directory(dir / "f");  // a folder in the file's place: the rename fails
  // Here the temporary can be written and only the last step fails, so f.tmp has to be removed
  // again on the way out.
  EXPECT_FALSE(eng::WriteFileAtomically(dir / "f", "x", &why));
  EXPECT_NE(why.find("rename"), std::string::npos) << why;
  EXPECT_FALSE(fs::exists(dir / "f.tmp"));
}

// AppendLine ends the line itself, and first closes a last line that lacks its newline: {"a":
// stays as a damaged line of its own, and b starts on the next.
TEST(FileIo, AppendedLinesStayWhole) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  } cases[] = {
      {"a new file", "", "b\n"},
      {"after whole lines", "a\n", "a\nb\n"},
      {"after a line a killed writer left unfinished", "{\"a\":", "{\"a\":\nb\n"},
  };
  for (const Case& c : cases) {
    ScratchFolder dir;
    const fs::path file = dir / "history.jsonl";
    if (!c.before.empty()) WriteBytes(file, c.before);
    std::string why;
    EXPECT_TRUE(eng::AppendLine(file, "b", &why)) << c.name << ": " << why;
    EXPECT_EQ(ReadBytes(file), c.after) << c.name;
  }
}

TEST(FileIo, AnAppendRefusesWhatIsNotAFile) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& outside)> make;
    const char* said;
  } cases[] = {
      {"a link to a file outside", [](auto& f, auto& o) { fs::create_symlink(o, f); }, "symbolic link"},
      {"a dangling link", [](auto& f, auto& o) { fs::create_symlink(o.string() + ".none", f); }, "symbolic link"},
      {"a FIFO nobody reads", [](auto& f, auto&) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "a FIFO"},
      {"a folder", [](auto& f, auto&) { fs::create_directory(f); }, "a folder"},
  };
  for (const Case& c : cases) {
    ScratchFolder dir;
    const fs::path file = dir / "history.jsonl", outside = dir / "outside";
    WriteBytes(outside, "untouched\n");
    c.make(file, outside);
    std::string why;
    // A blocking open for writing would wait on the FIFO until a reader came, so returning at all
    // is part of what this checks.
    EXPECT_FALSE(eng::AppendLine(file, "b", &why)) << c.name;
    EXPECT_NE(why.find(c.said), std::string::npos) << c.name << ": " << why;
    EXPECT_EQ(ReadBytes(outside), "untouched\n") << c.name;
    // Opening a dangling link with permission to create would make its target, so the target must
    // still be missing.
    EXPECT_FALSE(fs::exists(fs::path(outside.string() + ".none"))) << c.name;
  }
}

// A full disk, as a file size limit gives it: the part of the line that fitted is cut back off.
TEST(FileIo, AnAppendThatStopsShortLeavesNoHalfLine) {
  ScratchFolder dir;
  const fs::path file = dir / "history.jsonl";
  WriteBytes(file, "first\n");
  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The file already holds 6 bytes, so 14 of the line's 101 fit under 20 before the write fails
    // with EFBIG. With SIGXFSZ ignored the failure comes back as an error; its default action
    // would end the child.
    struct rlimit limit = {20, 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string why;
    bool ok = eng::AppendLine(file, std::string(100, 'x'), &why);
    ::_exit(!ok && why.find("File too large") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the append did not fail as a full disk makes it";
  EXPECT_EQ(ReadBytes(file), "first\n");
  // If any of the cut line had stayed, this append would have closed it with a newline first, and
  // the file would hold a line of x between the two.
  EXPECT_TRUE(eng::AppendLine(file, "next"));
  EXPECT_EQ(ReadBytes(file), "first\nnext\n");
}

TEST(FileIo, AnOutputMayBeAFifoThatIsReadOrADevice) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& out)> make;
    const char* refused;  // empty: accepted
  } cases[] = {
      {"nothing yet", [](auto&) {}, ""},
      {"a file", [](auto& o) { WriteBytes(o, "old"); }, ""},
      {"a device", [](auto& o) { fs::create_symlink("/dev/null", o); }, ""},
      {"a FIFO nobody reads", [](auto& o) { ASSERT_EQ(::mkfifo(o.c_str(), 0644), 0); }, "a FIFO that nobody reads"},
      {"a folder", [](auto& o) { fs::create_directory(o); }, "is a folder"},
      {"in a missing folder", [](auto&) {}, "does not exist"},
  };
  for (const Case& c : cases) {
    ScratchFolder dir;
    const fs::path out = std::string(c.name) == "in a missing folder" ? dir / "none" / "report.json" : dir / "report.json";
    c.make(out);
    const std::string said = eng::CheckOutput(out);
    // An empty `refused` is found in any text, so this line alone would let a wrongly refused
    // output through; the next one asks that the message be empty exactly when the case is
    // accepted.
    EXPECT_NE(said.find(c.refused), std::string::npos) << c.name << ": " << said;
    EXPECT_EQ(said.empty(), *c.refused == '\0') << c.name << ": " << said;
    if (said.empty()) {
      std::string why;
      EXPECT_TRUE(eng::WriteOutput(out, "report", &why)) << c.name << ": " << why;
      // Follows the link, so /dev/null is left out: it keeps nothing to read back.
      if (fs::is_regular_file(out)) {
        EXPECT_EQ(ReadBytes(out), "report") << c.name;
      }
    }
    eng::ReleaseOutputs();
  }
}

// The reader sees the one write, whole, at the end of the run: the FIFO was held open from the
// check, so the reader never saw an early end.
TEST(FileIo, AFifoOutputIsHeldOpenFromTheCheckToTheWrite) {
  ScratchFolder dir;
  const fs::path out = dir / "report.fifo";
  ASSERT_EQ(::mkfifo(out.c_str(), 0644), 0);
  // The reader must be there before the check, which refuses a FIFO that nobody reads; O_NONBLOCK
  // lets this open return without waiting for a writer.
  int reader = ::open(out.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(eng::CheckOutput(out), "");
  char buf[64];
  // A non-blocking read of an empty FIFO gives -1 while a writer holds it open and 0 when none
  // does, so -1 shows that CheckOutput kept its end open.
  EXPECT_EQ(::read(reader, buf, sizeof buf), -1) << "no end of file before the write";
  EXPECT_TRUE(eng::WriteOutput(out, "{\"outcome\": \"title\"}\n"));
  ssize_t n = ::read(reader, buf, sizeof buf);
  EXPECT_EQ(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0), "{\"outcome\": \"title\"}\n");
  eng::ReleaseOutputs();
  EXPECT_EQ(::read(reader, buf, sizeof buf), 0) << "the end once released";
  ::close(reader);
}

}  // namespace
