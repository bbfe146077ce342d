/*
 * Checks that a folder's lock has one holder at a time, falls free when the holder's process is
 * killed, and is refused when something other than a file stands in the lock file's place. Take
 * answers Held, Taken or Unlockable, and problem() says why in the last case. A child process
 * plays the killed holder and reports over a pipe.
 */
#include "engine/save/FolderLock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using eng::FolderLock;

TEST(FolderLock, OneHolderAtATimeAndTheKernelLetsGoOfAKilledOne) {
  ScratchFolder dir;
  {
    // Two locks in one process exclude each other too. The block ends both before the fork, so the
    // folder is free when the child asks for it.
    FolderLock first, second;
    EXPECT_EQ(first.Take(dir.path()), FolderLock::Result::Held);
    EXPECT_EQ(second.Take(dir.path()), FolderLock::Result::Taken);
    EXPECT_FALSE(second.held());
  }
  // A holder killed with the lock held: the next one takes it.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    FolderLock lock;
    char c = lock.Take(dir.path()) == FolderLock::Result::Held ? 'y' : 'n';
    if (::write(ready[1], &c, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  // Waits for the child's byte, which is sent after its Take, so the parent's own try cannot come
  // first.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  FolderLock meanwhile;
  EXPECT_EQ(meanwhile.Take(dir.path()), FolderLock::Result::Taken);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  // The child has been reaped by now, so its descriptors are closed.
  FolderLock after;
  EXPECT_EQ(after.Take(dir.path()), FolderLock::Result::Held);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(FolderLock, ALockFileThatIsNotAFileIsNeitherFollowedNorWaitedOn) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& lock, const fs::path& outside)> make;
    const char* problem;
  } cases[] = {
      {"a link to a file outside", [](auto& l, auto& o) { fs::create_symlink(o, l); }, "symbolic link"},
      {"a dangling link", [](auto& l, auto& o) { fs::create_symlink(o.string() + ".none", l); }, "symbolic link"},
      {"a FIFO", [](auto& l, auto&) { ASSERT_EQ(::mkfifo(l.c_str(), 0644), 0); }, "a FIFO"},
      {"a folder", [](auto& l, auto&) { fs::create_directory(l); }, "a folder"},
  };
  for (const Case& c : cases) {
    ScratchFolder dir;
    fs::create_directory(dir / "save");
    const fs::path outside = dir / "outside";
    std::ofstream(outside) << "untouched";
    c.make(dir / "save" / FolderLock::kFileName, outside);
    FolderLock lock;
    EXPECT_EQ(lock.Take(dir / "save"), FolderLock::Result::Unlockable) << c.name;
    EXPECT_NE(lock.problem().find(c.problem), std::string::npos) << c.name << ": " << lock.problem();
    std::stringstream ss;
    ss << std::ifstream(outside).rdbuf();
    EXPECT_EQ(ss.str(), "untouched") << c.name;
    EXPECT_FALSE(fs::exists(outside.string() + ".none")) << c.name;
  }
}

}  // namespace
