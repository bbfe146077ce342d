// The real program, run as a player or a script runs it: a child process with its own locale,
// save folder and files, judged by its exit code and what it says on stderr.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ScratchFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;  // the exit code; -1 when the program was killed or timed out
  std::string err;
  int Lines() const { return static_cast<int>(std::count(err.begin(), err.end(), '\n')); }
};

// Runs the program with `args` under LANG=`lang` (every other locale variable removed), stderr
// into a file of `dir`. A run that takes over a minute is killed.
Outcome RunProgram(const std::vector<std::string>& args, const fs::path& dir, const std::string& lang = "C") {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string_view v = *e;
    if (!v.starts_with("LANG=") && !v.starts_with("LANGUAGE=") && !v.starts_with("LC_")) env.emplace_back(v);
  }
  env.push_back("LANG=" + lang);
  std::vector<std::string> argv = {FATEROLL_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  auto pointers = [](std::vector<std::string>& v) {
    std::vector<char*> p;
    for (auto& s : v) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
  };
  std::vector<char*> argp = pointers(argv), envp = pointers(env);

  const std::string errFile = (dir / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  Outcome out;
  int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    out.err = std::string("cannot start ") + FATEROLL_BINARY + ": " + std::strerror(spawned);
    return out;
  }
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) out.code = WEXITSTATUS(status);
  std::stringstream ss;
  ss << std::ifstream(errFile).rdbuf();
  out.err = ss.str();
  return out;
}

std::vector<std::string> GameArgs(const fs::path& dir, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"--headless", "--mute", "--scene", "1", "--save-dir", (dir / "save").string()};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

class StartsUnderLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(StartsUnderLocale, AndRunsTheGame) {
  ScratchFolder dir;
  Outcome run = RunProgram(GameArgs(dir.path(), {"--frames", "2"}), dir.path(), GetParam());
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(fs::exists(dir / "save" / "SaveFile.json")) << "the run saved where it was told";
}

INSTANTIATE_TEST_SUITE_P(Program, StartsUnderLocale,
                         ::testing::Values("zh_CN.UTF-8", "zh_TW.UTF-8", "en_US.UTF-8", "C"),
                         [](const auto& info) {
                           std::string name = info.param;
                           name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }),
                                      name.end());
                           return name;
                         });

void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

std::string Recording(const std::string& sceneField) {
  return R"({"seed": 5, )" + sceneField + R"("frame_seconds": [0.016, 0.016, 0.016, 0.016, 0.016], "events": []})";
}

// Bad input a player or a script can hand the program, and what each gets: a refusal at start
// (one line, exit 2), or, for what fails only at the end, one line naming what was not written
// and exit 1. Nothing aborts.
struct BadInput {
  const char* name;
  std::vector<std::string> (*args)(const fs::path& dir);  // may put files into `dir` first
  int code;
  const char* said;  // part of the one line on stderr
};

const BadInput kBadInputs[] = {
    {"RecordingSceneANumber",
     [](const fs::path& d) { return Write(d / "r.rec", Recording(R"("scene": 1, )")), GameArgs(d, {"--replay", (d / "r.rec").string()}); },
     2, "scene must be"},
    {"RecordingSceneNull",
     [](const fs::path& d) { return Write(d / "r.rec", Recording(R"("scene": null, )")), GameArgs(d, {"--replay", (d / "r.rec").string()}); },
     2, "scene must be"},
    {"RecordingSceneNotAScene",
     [](const fs::path& d) {
       return Write(d / "r.rec", Recording(R"("scene": "abc", )")), std::vector<std::string>{"--headless", "--replay", (d / "r.rec").string()};
     },
     2, "scene must be"},
    {"RecordingScenePastInt",
     [](const fs::path& d) {
       return Write(d / "r.rec", Recording(R"("scene": "99999999999999999999", )")),
              std::vector<std::string>{"--headless", "--replay", (d / "r.rec").string()};
     },
     2, "scene must be"},
    {"ReportIntoAMissingFolder", [](const fs::path& d) { return GameArgs(d, {"--frames", "2", "--report", (d / "no" / "r.json").string()}); },
     2, "does not exist"},
    {"ReportIsAFolder", [](const fs::path& d) { return GameArgs(d, {"--frames", "2", "--report", d.string()}); }, 2,
     "is a folder"},
    {"RecordIntoAMissingFolder", [](const fs::path& d) { return GameArgs(d, {"--frames", "2", "--record", (d / "no" / "r.rec").string()}); },
     2, "does not exist"},
    {"ScreenshotPastTheLastFrame",
     [](const fs::path& d) { return GameArgs(d, {"--frames", "10", "--screenshot", "999999:" + (d / "x.png").string()}); }, 2,
     "past the last frame"},
    {"ScreenshotOfFrameZero", [](const fs::path& d) { return GameArgs(d, {"--frames", "10", "--screenshot", "0:" + (d / "x.png").string()}); },
     2, "count from 1"},
    {"ScreenshotIntoAMissingFolder",
     [](const fs::path& d) { return GameArgs(d, {"--frames", "2", "--screenshot", "1:" + (d / "no" / "x.png").string()}); }, 2,
     "does not exist"},
    // The replay ends at frame 5, long before the screenshot is due.
    {"ScreenshotNeverReached",
     [](const fs::path& d) {
       return Write(d / "r.rec", Recording(R"("scene": "1", )")),
              GameArgs(d, {"--replay", (d / "r.rec").string(), "--screenshot", "100:" + (d / "x.png").string()});
     },
     1, "not written: the screenshot of frame 100"},
    {"ReportOnAFullDisk", [](const fs::path& d) { return GameArgs(d, {"--frames", "2", "--report", "/dev/full"}); }, 1,
     "not written: the report /dev/full"},
    {"RecordingOnAFullDisk", [](const fs::path& d) { return GameArgs(d, {"--frames", "2", "--record", "/dev/full"}); }, 1,
     "not written: the recording /dev/full"},
    // The game plays on without saving; the folder's fault is said once, not at every try.
    {"SaveFolderThatCannotBeMade",
     [](const fs::path& d) {
       Write(d / "file", "x");
       return std::vector<std::string>{"--headless", "--mute", "--scene", "1", "--frames", "300", "--save-dir", (d / "file" / "save").string()};
     },
     0, "cannot be written"},
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class RefusesBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(RefusesBadInput, InOneLine) {
  const BadInput& c = GetParam();
  ScratchFolder dir;
  Outcome run = RunProgram(c.args(dir.path()), dir.path());
  EXPECT_EQ(run.code, c.code) << run.err;
  EXPECT_EQ(run.Lines(), 1) << run.err;
  EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Program, RefusesBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
