// The program among files a hostile or broken environment leaves where the game's files belong,
// and under the conditions a script or a desktop may start it in: each case in a scratch folder
// of its own (save folder, HOME, XDG_* and cache), the program a child process that is killed if
// it hangs. Nothing may be written outside the save folder, the cache and the outputs named.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/FileBytes.h"
#include "support/ScratchFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;


// One case's folders: everything the program may touch is under `root`.
struct Fixture {
  ScratchFolder root;
  fs::path save = root / "save", cache = root / "cache", out = root / "out", outside = root / "outside.txt";
  pid_t other = 0;  // a first game, when the case starts one

  Fixture() {
    for (const fs::path& p : {save, cache, out, root / "home", root / "data", root / "config", root / "state"})
      fs::create_directories(p);
    WriteBytes(outside, "not the game's\n");
  }
  ~Fixture() {
    if (other > 0) {
      ::kill(other, SIGKILL);
      ::waitpid(other, nullptr, 0);
    }
  }
};

struct Outcome {
  int code = -1;  // the exit code; -1 when the program was killed or timed out
  std::string err;
  int Lines() const { return static_cast<int>(std::count(err.begin(), err.end(), '\n')); }
};

// Every path under `root` but the save folder, the cache and the outputs, with what it is, its
// size and its time: a write or a new file outside those shows as a difference.
using Snapshot = std::map<std::string, std::string>;
Snapshot Take(const Fixture& f, bool withSave) {
  Snapshot s;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(f.root.path(), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p == f.cache || p == f.out || (p == f.save && !withSave)) {
      it.disable_recursion_pending();
      continue;
    }
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) continue;
    s[p.string()] = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
                    std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  }
  return s;
}

// The test's environment with the fixture's folders, and `changes`: "NAME" removes a variable,
// "NAME=value" sets it.
std::vector<std::string> Environment(const Fixture& f, const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  auto dropped = [&](std::string_view v) {
    for (const char* name : {"HOME=", "XDG_CACHE_HOME=", "XDG_DATA_HOME=", "XDG_CONFIG_HOME=", "XDG_STATE_HOME="})
      if (v.starts_with(name)) return true;
    for (const std::string& change : changes)
      if (v.starts_with(change.substr(0, change.find('=')) + "=")) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!dropped(*e)) env.emplace_back(*e);
  env.push_back("HOME=" + (f.root / "home").string());
  env.push_back("XDG_CACHE_HOME=" + f.cache.string());
  env.push_back("XDG_DATA_HOME=" + (f.root / "data").string());
  env.push_back("XDG_CONFIG_HOME=" + (f.root / "config").string());
  env.push_back("XDG_STATE_HOME=" + (f.root / "state").string());
  for (const std::string& change : changes)
    if (change.find('=') != std::string::npos) env.push_back(change);
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& v) {
  std::vector<char*> p;
  for (auto& s : v) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

pid_t Spawn(const Fixture& f, std::vector<std::string> args, const std::vector<std::string>& env, const fs::path& err) {
  std::vector<std::string> argv = {FATEROLL_BINARY, "--mute", "--lang", "en"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> vars = Environment(f, env);
  std::vector<char*> argp = Pointers(argv), envp = Pointers(vars);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

// Waits for `pid`; past the deadline it is killed (a hang fails the case, it never blocks the
// suite). -1: killed or timed out.
int Wait(pid_t pid, std::chrono::seconds limit) {
  int status = 0;
  for (auto deadline = Clock::now() + limit; ::waitpid(pid, &status, WNOHANG) == 0;) {
    if (Clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WaitFor(const fs::path& file, std::chrono::seconds limit) {
  for (auto deadline = Clock::now() + limit; Clock::now() < deadline;) {
    if (fs::exists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool WholeSave(const fs::path& file) {
  nlohmann::json j = nlohmann::json::parse(ReadBytes(file), nullptr, false);
  return j.is_object() && j.value("_version", 0) == 1;
}

struct Case {
  const char* name;
  std::function<void(Fixture&)> make;
  std::function<std::vector<std::string>(const Fixture&)> args;
  int code;
  const char* said;  // the one line says this; empty: the run says nothing
  std::function<void(Fixture&)> check = [](Fixture&) {};
  std::vector<std::string> env = {};  // see Environment
  int signal = 0;  // sent once the game has saved
  bool saveUntouched = false;  // the run may not write in the save folder either
};

std::vector<std::string> Headless(const Fixture& f, std::vector<std::string> more) {
  std::vector<std::string> args = {"--headless", "--save-dir", f.save.string()};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The bot plays through the intro, at whose end the game writes the settings (intro seen).
std::vector<std::string> PastTheIntro(const Fixture& f) { return Headless(f, {"--bot", "--seed", "3", "--frames", "1500"}); }

void Fifo(const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << p; }

void TheOutsideFileIsUntouched(Fixture& f) { EXPECT_EQ(ReadBytes(f.outside), "not the game's\n"); }

void TheSettingsAreAFileWrittenAfresh(Fixture& f) {
  const fs::path settings = f.save / "settings.json";
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(settings)));
  EXPECT_NE(ReadBytes(settings).find("\"intro_seen\": true"), std::string::npos);
  EXPECT_FALSE(fs::exists(fs::symlink_status(f.save / "settings.json.tmp")));
  TheOutsideFileIsUntouched(f);
}

void TheReportSaysStopped(Fixture& f) {
  nlohmann::json r = nlohmann::json::parse(ReadBytes(f.out / "report.json"), nullptr, false);
  EXPECT_EQ(r.value("outcome", ""), "stopped") << r.dump();
  EXPECT_TRUE(WholeSave(f.save / "SaveFile.json"));
}

TEST(HostileFiles, EachCaseSaysOneLineAndWritesOnlyWhereItMay) {
  const Case cases[] = {
      {"settings.json a FIFO", [](Fixture& f) { Fifo(f.save / "settings.json"); },
       [](const Fixture& f) { return Headless(f, {"--frames", "5"}); }, 0, "settings.json is a FIFO, not a regular file"},
      {"settings.json a link to a file outside", [](Fixture& f) { fs::create_symlink(f.outside, f.save / "settings.json"); },
       PastTheIntro, 0, "settings.json is a symbolic link", TheSettingsAreAFileWrittenAfresh},
      {"settings.json.tmp a link to a file outside, then a setting changed",
       [](Fixture& f) { fs::create_symlink(f.outside, f.save / "settings.json.tmp"); }, PastTheIntro, 0, "",
       TheSettingsAreAFileWrittenAfresh},
      {"settings.json damaged, and read by every screen of a whole run",
       [](Fixture& f) { WriteBytes(f.save / "settings.json", R"({"music": "loud"})"); },
       [](const Fixture& f) { return Headless(f, {"--bot", "--seed", "3", "--until", "title"}); }, 0,
       "settings.json cannot be used"},
      {"--report a FIFO nobody reads", [](Fixture& f) { Fifo(f.out / "report.json"); },
       [](const Fixture& f) { return Headless(f, {"--frames", "5", "--report", (f.out / "report.json").string()}); }, 2,
       "--report", [](Fixture& f) { EXPECT_FALSE(fs::exists(f.save / "SaveFile.json")) << "stopped before the run"; }},
      {"--record a FIFO nobody reads", [](Fixture& f) { Fifo(f.out / "run.rec"); },
       [](const Fixture& f) { return Headless(f, {"--frames", "5", "--record", (f.out / "run.rec").string()}); }, 2,
       "is a FIFO that nobody reads"},
      {"--replay a FIFO", [](Fixture& f) { Fifo(f.out / "run.rec"); },
       [](const Fixture& f) { return Headless(f, {"--replay", (f.out / "run.rec").string()}); }, 2,
       "run.rec: it is a FIFO, not a regular file"},
      {"--report a device", [](Fixture&) {},
       [](const Fixture& f) { return Headless(f, {"--frames", "5", "--report", "/dev/stdout"}); }, 0, ""},
      {"no display and no --headless", [](Fixture&) {},
       [](const Fixture& f) { return std::vector<std::string>{"--save-dir", f.save.string(), "--frames", "5"}; }, 2,
       "set one, or use --headless", [](Fixture& f) { EXPECT_FALSE(fs::exists(f.save / "SaveFile.json")); },
       {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
      {"no display, but a video driver chosen", [](Fixture&) {},
       [](const Fixture& f) { return std::vector<std::string>{"--save-dir", f.save.string(), "--frames", "5"}; }, 0, "",
       [](Fixture&) {}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=dummy"}},
      {"headless SIGTERM with --report", [](Fixture&) {},
       [](const Fixture& f) { return Headless(f, {"--bot", "--seed", "4", "--report", (f.out / "report.json").string()}); },
       0, "", TheReportSaysStopped, {}, SIGTERM},
      {"headless SIGINT with --report", [](Fixture&) {},
       [](const Fixture& f) { return Headless(f, {"--bot", "--seed", "4", "--report", (f.out / "report.json").string()}); },
       0, "", TheReportSaysStopped, {}, SIGINT},
      {"--save-dir a file", [](Fixture& f) { WriteBytes(f.root / "saves", "mine\n"); },
       [](const Fixture& f) {
         return std::vector<std::string>{"--headless", "--save-dir", (f.root / "saves").string(), "--frames", "5"};
       },
       2, "is a file, not a folder", [](Fixture& f) { EXPECT_EQ(ReadBytes(f.root / "saves"), "mine\n"); }},
      {"the lock file a link to a file outside",
       [](Fixture& f) { fs::create_symlink(f.outside, f.save / "SaveFile.lock"); },
       [](const Fixture& f) { return Headless(f, {"--frames", "5"}); }, 0, "SaveFile.lock is a symbolic link",
       TheOutsideFileIsUntouched},
      {"a second game on the folder",
       [](Fixture& f) {
         f.other = Spawn(f, Headless(f, {"--bot", "--seed", "5"}), {}, f.out / "first.txt");
         ASSERT_GT(f.other, 0);
         ASSERT_TRUE(WaitFor(f.save / "SaveFile.json", std::chrono::seconds(30))) << "the first game saved";
         // The first game keeps playing; what the second would write is told apart by holding
         // the first still.
         ::kill(f.other, SIGSTOP);
         // A stop is delivered when the kernel next schedules it: until then the first game may
         // still write a save. Waiting for the stop itself leaves nothing in flight.
         int status = 0;
         ASSERT_EQ(::waitpid(f.other, &status, WUNTRACED), f.other);
         ASSERT_TRUE(WIFSTOPPED(status));
       },
       [](const Fixture& f) { return Headless(f, {"--frames", "5", "--report", (f.out / "report.json").string()}); }, 2,
       "one game per folder",
       [](Fixture& f) {
         EXPECT_FALSE(fs::exists(f.out / "report.json"));
         ::kill(f.other, SIGCONT);
         ::kill(f.other, SIGTERM);
         EXPECT_EQ(Wait(f.other, std::chrono::seconds(30)), 0) << "the first game ends as it would have";
         f.other = 0;
       },
       {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    c.make(f);
    if (testing::Test::HasFatalFailure()) continue;
    const Snapshot before = Take(f, c.saveUntouched);
    const fs::path err = f.out / "stderr.txt";
    pid_t pid = Spawn(f, c.args(f), c.env, err);
    ASSERT_GT(pid, 0);
    if (c.signal) {
      EXPECT_TRUE(WaitFor(f.save / "SaveFile.json", std::chrono::seconds(30))) << "the game saved";
      ::kill(pid, c.signal);
    }
    Outcome run;
    run.code = Wait(pid, std::chrono::seconds(90));
    run.err = ReadBytes(err);
    EXPECT_EQ(run.code, c.code) << run.err;
    if (*c.said) {
      EXPECT_EQ(run.Lines(), 1) << run.err;
      EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
      EXPECT_EQ(run.err.rfind("fateroll: ", 0), 0u) << run.err;
    } else {
      EXPECT_EQ(run.err, "");
    }
    // Looked at before the case's own checks, which may let a held first game go on writing.
    const Snapshot after = Take(f, c.saveUntouched);
    c.check(f);
    EXPECT_EQ(after, before) << "written outside the save folder, the cache and the outputs";
  }
}

// A FIFO that is read is an output like a file: the reader gets the report whole.
TEST(HostileFiles, AReportFifoThatIsReadGetsTheReport) {
  Fixture f;
  const fs::path fifo = f.out / "report.json";
  Fifo(fifo);
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  pid_t pid = Spawn(f, Headless(f, {"--frames", "5", "--report", fifo.string()}), {}, f.out / "stderr.txt");
  ASSERT_GT(pid, 0);
  EXPECT_EQ(Wait(pid, std::chrono::seconds(60)), 0) << ReadBytes(f.out / "stderr.txt");
  std::string got;
  char buf[4096];
  for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
  ::close(reader);
  nlohmann::json r = nlohmann::json::parse(got, nullptr, false);
  EXPECT_EQ(r.value("frames", 0), 5) << got;
}

}  // namespace
