// The program's disk caches as a hostile or shared machine leaves them: each case a start in a
// scratch folder of its own (its HOME, XDG folders, save and cache), whose outcome is one line at
// most, a start that never hangs, and nothing written outside the save, cache and output paths.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/FolderTree.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

struct Machine {
  ScratchFolder scratch;
  fs::path cache = scratch / "cache", pictures = cache / "Fateroll" / "pictures", music = cache / "Fateroll" / "music";
  fs::path outside = scratch / "outside";

  Machine() {
    for (const char* d : {"home", "config", "data", "cache", "save", "out", "outside"}) fs::create_directories(scratch / d);
    std::ofstream(outside / "kept.txt") << "a file of the player's";
    ::mkfifo((outside / "fifo").c_str(), 0644);
  }

  // A headless start that draws its title screen (and so reads and writes the pictures it keeps);
  // its exit code and what it said on stderr. A start that hangs is ended after a minute.
  std::pair<int, std::string> Start() {
    return Start("--frames 30 --screenshot 20:'" + (scratch / "out" / "title.png").string() + "'");
  }
  std::pair<int, std::string> Start(const std::string& run) {
    const fs::path err = scratch / "stderr.txt";
    const std::string env = "HOME='" + (scratch / "home").string() + "' XDG_CONFIG_HOME='" + (scratch / "config").string() +
                            "' XDG_DATA_HOME='" + (scratch / "data").string() + "' XDG_CACHE_HOME='" + cache.string() + "' ";
    const std::string command = env + "timeout 60 '" + FATEROLL_BINARY + "' --headless --mute --lang en --save-dir '" +
                                (scratch / "save").string() + "' " + run + " >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    std::stringstream said;
    said << std::ifstream(err).rdbuf();
    fs::remove(err);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, said.str()};
  }

  // What lies outside the save, cache and output folders.
  std::map<std::string, std::string> Elsewhere() const {
    std::map<std::string, std::string> tree = FolderTree(scratch.path());
    std::erase_if(tree, [](const auto& entry) {
      for (const char* own : {"cache", "save", "out"})
        if (entry.first == own || entry.first.rfind(std::string(own) + "/", 0) == 0) return true;
      return false;
    });
    return tree;
  }

  // This build's picture folder and the pictures in it, after a first start made them.
  fs::path BuildFolder() const {
    for (const auto& e : fs::directory_iterator(pictures)) return e.path();
    return {};
  }
  std::vector<fs::path> Pictures() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(BuildFolder()))
      if (e.path().extension() == ".pic") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// The key a kept picture was drawn under (it follows the 32 bytes of its header).
std::string KeyOf(const fs::path& pic) {
  std::ifstream in(pic, std::ios::binary);
  char header[32] = {};
  in.read(header, sizeof header);
  uint32_t keyBytes = 0;
  std::memcpy(&keyBytes, header + 20, sizeof keyBytes);
  std::string key(std::min<uint32_t>(keyBytes, 256), '\0');
  in.read(key.data(), static_cast<std::streamsize>(key.size()));
  return key;
}

long GonePid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

struct Row {
  const char* what;
  // Sets the case up after a first start; returns the lines the second start should say.
  std::function<int(Machine&)> arrange;
  std::function<void(Machine&)> check;
};

TEST(CacheFolders, EachCaseStartsSaysAtMostALineAndWritesOnlyItsOwnFolders) {
  const auto now = fs::file_time_type::clock::now();
  const Row rows[] = {
      {"a cached picture is a FIFO",
       [](Machine& m) {
         const fs::path pic = m.Pictures().at(0);
         fs::remove(pic);
         ::mkfifo(pic.c_str(), 0644);
         return 1;
       },
       [](Machine& m) {
         for (const fs::path& pic : m.Pictures()) EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(pic))) << pic;
       }},
      {"a cached picture is a link to a FIFO",
       [](Machine& m) {
         const fs::path pic = m.Pictures().at(0);
         fs::remove(pic);
         fs::create_symlink(m.outside / "fifo", pic);
         return 1;
       },
       [](Machine& m) {
         for (const fs::path& pic : m.Pictures()) EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(pic))) << pic;
       }},
      {"a cached picture's bytes flipped",
       [](Machine& m) {
         const fs::path pic = m.Pictures().at(0);
         std::fstream io(pic, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(static_cast<std::streamoff>(fs::file_size(pic) - 4));
         io.write("\xff\x00\xff\xff", 4);
         return 1;
       },
       [](Machine&) {}},
      {"a picture's writer was killed",
       [&](Machine& m) {
         const fs::path pic = m.Pictures().at(0);
         const std::vector<std::string> left = {pic.string() + ".tmp", pic.string() + ".tmp" + std::to_string(GonePid()) + "-1"};
         for (const std::string& f : left) std::ofstream(f) << "half a picture";
         fs::last_write_time(left[0], now - std::chrono::minutes(2));
         std::ofstream(m.BuildFolder() / "0123456789abcdef.pic.tmp") << "another game writing it now";
         fs::create_directories(m.music);
         std::ofstream(m.music / "music-title-0123456789abcdef.pcm.tmp") << "half a track";
         fs::last_write_time(m.music / "music-title-0123456789abcdef.pcm.tmp", now - std::chrono::minutes(2));
         return 0;
       },
       [](Machine& m) {
         std::vector<std::string> names;
         for (const auto& e : fs::directory_iterator(m.BuildFolder())) names.push_back(e.path().filename().string());
         EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.find(".tmp") != n.npos; }), 1);
         EXPECT_TRUE(fs::exists(m.BuildFolder() / "0123456789abcdef.pic.tmp"));
         EXPECT_TRUE(fs::is_empty(m.music));
       }},
      {"two builds share the cache",
       [&](Machine& m) {
         for (const char* other : {"other-build-used-yesterday", "build-unused-for-31-days"}) {
           fs::create_directories(m.pictures / other);
           std::ofstream(m.pictures / other / "0123456789abcdef.pic") << "its picture";
           std::ofstream(m.pictures / other / "used").flush();
         }
         const auto stamp = [&](const char* other, int days) {
           fs::last_write_time(m.pictures / other / "used", now - std::chrono::hours(24 * days));
           fs::last_write_time(m.pictures / other, now - std::chrono::hours(24 * days));
         };
         stamp("other-build-used-yesterday", 1);
         stamp("build-unused-for-31-days", 31);
         return 0;
       },
       [](Machine& m) {
         EXPECT_TRUE(fs::exists(m.pictures / "other-build-used-yesterday" / "0123456789abcdef.pic"));
         EXPECT_FALSE(fs::exists(m.pictures / "build-unused-for-31-days"));
         EXPECT_TRUE(fs::exists(m.BuildFolder() / "used")) << "its own folder marked used";
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Machine m;
    const auto elsewhere = m.Elsewhere();
    auto [code, said] = m.Start();
    ASSERT_EQ(code, 0) << said;
    ASSERT_EQ(said, "");
    ASSERT_FALSE(m.Pictures().empty()) << "the title keeps its slow pictures";
    const std::vector<fs::path> kept = m.Pictures();
    const int lines = row.arrange(m);
    std::tie(code, said) = m.Start();
    EXPECT_EQ(code, 0) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), lines) << said;
    if (lines > 0) {
      EXPECT_NE(said.find(kept.at(0).string()), std::string::npos) << said;
    }
    row.check(m);
    // Each kept picture is there still (which others are slow enough to keep depends on the
    // machine's load).
    for (const fs::path& pic : kept) EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(pic))) << pic;
    // A third start reads every picture back, whole, without a word.
    std::tie(code, said) = m.Start();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(said, "");
    EXPECT_EQ(m.Elsewhere(), elsewhere) << "nothing written outside the save, cache and output folders";
  }
}

// A run without a window keeps what it drew as a window run does, the quick pictures too, even
// when it ends on its first frame; the next start reads them all back and writes none again.
// What it never showed and whose size is known without drawing it, it never drew.
TEST(CacheFolders, AHeadlessRunKeepsEveryPictureItDrew) {
  Machine m;
  auto [code, said] = m.Start("--scene 1 --frames 1");
  ASSERT_EQ(code, 0) << said;
  std::map<std::string, fs::file_time_type> kept;
  for (const fs::path& pic : m.Pictures()) kept[KeyOf(pic)] = fs::last_write_time(pic);
  for (const char* quick : {"level:0", "level:1", "level:2"}) EXPECT_TRUE(kept.count(quick)) << quick;
  for (const char* unseen : {"face:blank", "node:0", "compass:needle", "background:0"})
    EXPECT_FALSE(kept.count(unseen)) << unseen << " drawn though no frame showed it";

  std::tie(code, said) = m.Start("--scene 1 --frames 1");
  EXPECT_EQ(code, 0) << said;
  std::map<std::string, fs::file_time_type> again;
  for (const fs::path& pic : m.Pictures()) again[KeyOf(pic)] = fs::last_write_time(pic);
  for (const auto& [key, written] : kept) EXPECT_EQ(again[key], written) << key << " drawn and written again";
}

}  // namespace
