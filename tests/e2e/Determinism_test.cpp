// One seed, one game: the bot's run from the title gives the same report (all but its wall-clock
// figures) when played twice in this process, in two processes of the program, and when a run
// recorded in a real window is replayed headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/app/Platform.h"
#include "game/bot/Bot.h"
#include "game/model/GameData.h"
#include "game/scenes/GameScenes.h"
#include "support/GameScene.h"
#include "support/ProgramReport.h"

namespace {

// Long enough for several maps once the bot plays whole battles; bounded so a test stays short.
constexpr unsigned long long kFrames = 30000;
constexpr uint64_t kSeed = 11;

// What main does for `--headless --mute --bot --until title`, in this process.
nlohmann::json PlayHere(const TempFolder& dir) {
  GameData data;
  std::string error;
  EXPECT_TRUE(LoadGameData(DefaultGameDataPath(), data, error)) << error;
  SetData(std::move(data));
  RegisterGameScenes();
  eng::AppOptions o;
  o.headless = o.mute = o.bot = true;
  o.seed = kSeed;
  o.extra["--lang"] = "en";
  o.until = "title";
  o.frames = kFrames;
  o.saveDir = dir.path().string();
  o.report = (dir.path() / "report.json").string();
  {
    eng::App app(o);
    auto platform = eng::Platform::Start(app, error);
    EXPECT_TRUE(platform) << error;
    EXPECT_TRUE(app.LoadScene(0));
    Bot bot(app, app.seed());
    EXPECT_EQ(app.Run(), 0);
  }
  return ReadReport(o.report);
}

std::string BotRun() {
  return "--headless --bot --until title --seed " + std::to_string(kSeed) + " --frames " + std::to_string(kFrames);
}

TEST(Determinism, TheSameSeedGivesTheSameReportInOneProcessAndInTwo) {
  TempFolder a, b, c, d;
  nlohmann::json first = PlayHere(a), second = PlayHere(b);
  ASSERT_TRUE(first.is_object());
  ASSERT_FALSE(first["steps"].empty()) << "the bot walked nowhere";
  EXPECT_EQ(first, second) << "two runs in one process differ: state is left over from the first";

  nlohmann::json third = PlayProgram(c.path(), BotRun()), fourth = PlayProgram(d.path(), BotRun());
  EXPECT_EQ(third, fourth) << "two processes differ";
  EXPECT_EQ(first, third) << "the program and the same run in a test's process differ";
}

// How to open a window: a display of our own through xvfb-run, or the caller's; empty when
// neither is there. Under the sanitizers, the system's D-Bus and GL libraries a window loads
// leave a few allocations at exit that are none of ours; leaks are checked by the headless runs.
std::string WindowPrefix() {
  const std::string env = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0) return env + " xvfb-run -a -s '-screen 0 1280x720x24'";
  if (std::getenv("DISPLAY")) return env;
  return "";
}

// At 4x too: the recording keeps the speed it was played at, and the replay, whose own settings
// say 1x, runs at it.
TEST(Determinism, AWindowsRecordingReplaysHeadlessToTheSameReport) {
  const std::string window = WindowPrefix();
  if (window.empty()) GTEST_SKIP() << "no display and no xvfb-run";
  for (int speed : {1, 4}) {
    SCOPED_TRACE(std::to_string(speed) + "x");
    TempFolder played, replayed;
    std::ofstream(played.path() / "settings.json") << nlohmann::json{{"speed", speed}}.dump();
    const std::string recording = (played.path() / "window.rec.json").string();
    // Real frame times, paced by the window: the recording keeps each one.
    const std::string frames = std::to_string(1100 / speed);
    nlohmann::json live = PlayProgram(played.path(), "--bot --seed 5 --frames " + frames + " --record '" + recording + "'", window);
    ASSERT_TRUE(live.is_object());
    ASSERT_EQ(live["maps"].size(), 1u) << "the window run should have reached map 1";
    nlohmann::json again = PlayProgram(replayed.path(), "--headless --replay '" + recording + "'");
    EXPECT_EQ(live, again);
  }
}

}  // namespace
