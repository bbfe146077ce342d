#include "engine/save/CacheFiles.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "support/FolderTree.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace eng::cache;

// Every single bit flipped, and every two neighbouring words swapped, changes the sum, at sizes
// that end in each part of the loop (none, the words, the bytes, the four lanes); so does the
// seed, and so does a zero byte more.
TEST(Checksum, NoticesAnyBitFlippedAnyWordsSwappedAndTheLength) {
  for (size_t size : {0u, 1u, 7u, 8u, 13u, 31u, 32u, 33u, 64u, 71u, 200u}) {
    SCOPED_TRACE(size);
    std::vector<unsigned char> bytes(size);
    std::iota(bytes.begin(), bytes.end(), static_cast<unsigned char>(size));
    const uint64_t sum = Checksum(bytes.data(), size);
    EXPECT_EQ(Checksum(bytes.data(), size), sum);
    EXPECT_NE(Checksum(bytes.data(), size, 1), sum);
    std::set<uint64_t> seen{sum};
    for (size_t bit = 0; bit < size * 8; ++bit) {
      bytes[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
      EXPECT_TRUE(seen.insert(Checksum(bytes.data(), size)).second) << "bit " << bit;
      bytes[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
    }
    for (size_t word = 0; word + 16 <= size; word += 8) {
      std::vector<unsigned char> swapped = bytes;
      std::swap_ranges(swapped.begin() + static_cast<long>(word), swapped.begin() + static_cast<long>(word + 8),
                       swapped.begin() + static_cast<long>(word + 8));
      EXPECT_NE(Checksum(swapped.data(), size), sum) << "words at " << word;
    }
    std::vector<unsigned char> longer = bytes;
    longer.push_back(0);
    EXPECT_NE(Checksum(longer.data(), longer.size()), sum);
  }
}

// A process that has ended: its pid names nobody now.
long GonePid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Writers' temporaries go when their writer is gone or when they are over a minute old; a fresh
// one of a running writer (this test, or another game) and every other file stay.
TEST(CacheFolder, LeftTemporariesAreRemovedAndOnlyThose) {
  ScratchFolder dir;
  const std::string self = std::to_string(::getpid()), gone = std::to_string(GonePid());
  struct Case {
    std::string name;
    int minutesOld;
    bool stays;
  };
  const Case cases[] = {
      {"0123456789abcdef.pic.tmp", 0, true},  // being written now
      {"1123456789abcdef.pic.tmp", 2, false},
      {"2123456789abcdef.pic.tmp" + self + "-4", 0, true},
      {"3123456789abcdef.pic.tmp" + self + "-5", 2, false},
      {"4123456789abcdef.pic.tmp" + gone + "-6", 0, false},  // its writer was killed
      {"music-theme-0123456789abcdef.pcm.part42", 0, true},
      {"music-theme-0123456789abcdef.pcm.part42", 2, false},
      {"5123456789abcdef.pic", 2, true},
      {"music-theme-0123456789abcdef.pcm", 60 * 24 * 40, true},
      {"used", 2, true},
      {"notes.tmp.txt", 2, true},
      {"a.tmp12", 2, true},
      {".tmp", 2, true},
  };
  const auto now = fs::file_time_type::clock::now();
  for (const Case& c : cases) {
    const fs::path folder = dir / c.name;  // a folder of its own: two cases may share a name
    fs::create_directories(folder);
    std::ofstream(folder / c.name) << "bytes";
    fs::last_write_time(folder / c.name, now - std::chrono::minutes(c.minutesOld));
    RemoveLeftTemporaries(folder);
    EXPECT_EQ(fs::exists(folder / c.name), c.stays) << c.name << ", " << c.minutesOld << " minutes old";
  }
  fs::create_directories(dir / "x" / "inside.pic.tmp");
  RemoveLeftTemporaries(dir / "x");
  EXPECT_TRUE(fs::exists(dir / "x" / "inside.pic.tmp")) << "a folder is no writer's temporary";
}

// Builds sharing a cache each keep their folder; one no build has used for a month goes. A
// start marks its own folder used once a day, and never makes it (its first picture does).
TEST(CacheFolder, OtherBuildsFoldersStayUntilUnusedForAMonth) {
  ScratchFolder dir;
  const fs::path root = dir / "pictures", outside = dir / "outside";
  fs::create_directories(outside / "old-build");
  const auto now = fs::file_time_type::clock::now();
  const auto daysAgo = [&](int days) { return now - std::chrono::hours(24 * days); };
  struct Case {
    const char* name;
    int stampDays;   // -1: no stamp
    int folderDays;  // the folder's own time
    bool stays;
  };
  const Case cases[] = {
      {"used-yesterday", 1, 40, true},
      {"used-29-days-ago", 29, 40, true},
      {"unused-for-31-days", 31, 31, false},
      {"written-to-lately-without-a-stamp", -1, 3, true},
      {"older-without-a-stamp", -1, 31, false},
      {"stamp-old-but-written-to-lately", 40, 2, true},
  };
  for (const Case& c : cases) {
    fs::create_directories(root / c.name);
    std::ofstream(root / c.name / "0123456789abcdef.pic") << "pixels";
    if (c.stampDays >= 0) {
      std::ofstream(root / c.name / kUsedStamp).flush();
      fs::last_write_time(root / c.name / kUsedStamp, daysAgo(c.stampDays));
    }
    fs::last_write_time(root / c.name, daysAgo(c.folderDays));
  }
  fs::last_write_time(outside / "old-build", daysAgo(60));
  fs::create_directory_symlink(outside / "old-build", root / "a-link-to-an-old-folder");
  std::ofstream(root / "a-file") << "not a build's folder";
  fs::last_write_time(root / "a-file", daysAgo(60));
  fs::create_directories(root / "own");
  std::ofstream(root / "own" / kUsedStamp).flush();
  fs::last_write_time(root / "own" / kUsedStamp, daysAgo(60));
  fs::last_write_time(root / "own", daysAgo(60));
  const auto outsideBefore = FolderTree(outside);

  KeepOwnFolder(root, "own");
  for (const Case& c : cases) EXPECT_EQ(fs::exists(root / c.name), c.stays) << c.name;
  EXPECT_TRUE(fs::exists(fs::symlink_status(root / "a-link-to-an-old-folder")));
  EXPECT_TRUE(fs::exists(root / "a-file"));
  EXPECT_EQ(FolderTree(outside), outsideBefore);
  EXPECT_GT(LastUsed(root / "own" / kUsedStamp), daysAgo(1)) << "marked used";

  // Marked once a day: a second start the same day writes nothing.
  const auto marked = now - std::chrono::hours(3);
  fs::last_write_time(root / "own" / kUsedStamp, marked);
  KeepOwnFolder(root, "own");
  EXPECT_EQ(LastUsed(root / "own" / kUsedStamp), marked);

  KeepOwnFolder(root, "not-written-yet");
  EXPECT_FALSE(fs::exists(root / "not-written-yet"));
}

// Every rebuild is a build of its own: beyond the folders used last, the older ones go, however
// recent.
TEST(CacheFolder, OnlyTheFoldersUsedLastAreKept) {
  ScratchFolder dir;
  const fs::path root = dir / "pictures";
  const auto now = fs::file_time_type::clock::now();
  const int builds = static_cast<int>(kKeptFolders) + 3;
  for (int i = 0; i < builds; ++i) {
    fs::create_directories(root / ("build-" + std::to_string(i)));
    fs::last_write_time(root / ("build-" + std::to_string(i)), now - std::chrono::hours(i));
  }
  fs::create_directories(root / "own");
  fs::last_write_time(root / "own", now - std::chrono::hours(24 * 20));
  KeepOwnFolder(root, "own");
  EXPECT_TRUE(fs::exists(root / "own"));
  for (int i = 0; i < builds; ++i)
    EXPECT_EQ(fs::exists(root / ("build-" + std::to_string(i))), i + 1 < static_cast<int>(kKeptFolders)) << i;
}

}  // namespace
