// The program run whole by the bot at 1x and at 4x: the same seed, stopped at the same moment of
// game time, gives the same report (all but the wall-clock figures and the frame count), and at
// 4x it gets there in a quarter of the frames. From the fourth map the runs throw map dice, pass
// the events on their way and enter a battle, stopped before the battle's own play, where a
// state change seen a frame late is a longer moment at 4x; these seeds play differently at the
// two speeds when the bot keeps its time in frames instead of game time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameScene.h"

namespace {

constexpr int kFramesAt1x = 1200;  // 20 s of game time

nlohmann::json RunAt(int speed, int seed) {
  TempFolder dir;
  std::ofstream(dir.saveFile()) << R"({"_version": 1, "QA0": true, "mapLevel": 3})";
  std::ofstream(dir.path() / "settings.json") << nlohmann::json{{"speed", speed}}.dump();
  const std::string report = (dir.path() / "report.json").string();
  const std::string command = std::string("'") + FATEROLL_BINARY + "' --headless --mute --lang en --scene 1 --bot --seed " +
                              std::to_string(seed) + " --frames " + std::to_string(kFramesAt1x / speed) + " --save-dir '" +
                              dir.path().string() + "' --report '" + report + "' 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(report);
  nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
  r.erase("startup_seconds");
  r.erase("wall_seconds");
  return r;
}

TEST(SpeedRun, FourTimesPlaysTheSameGameInAQuarterOfTheFrames) {
  for (int seed : {9, 10, 12}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    nlohmann::json slow = RunAt(1, seed), fast = RunAt(4, seed);
    ASSERT_FALSE(slow.is_discarded());
    ASSERT_FALSE(fast.is_discarded());
    EXPECT_EQ(slow["frames"], kFramesAt1x);
    EXPECT_EQ(fast["frames"], kFramesAt1x / 4);
    EXPECT_NEAR(slow["game_seconds"].get<double>(), fast["game_seconds"].get<double>(), 1e-3);
    EXPECT_EQ(slow["steps"].back()["type"], "敌人");
    slow.erase("frames");
    fast.erase("frames");
    EXPECT_EQ(slow, fast) << slow.dump(1) << "\n" << fast.dump(1);
  }
}

}  // namespace
