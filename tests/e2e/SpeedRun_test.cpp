// The program run whole by the bot from the title to its ending or game over, at 1x and faster:
// the same seed gives the same report (all but the wall-clock figures and the frame count), battles
// and events included, and a 4x run draws a quarter of the frames. A fast frame runs the 1x steps
// and the bot's hand acts at the start of a tick, so nothing in the game can tell the speeds apart.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameScene.h"
#include "support/ProgramReport.h"

namespace {

nlohmann::json RunAt(int speed, int seed) {
  TempFolder dir;
  std::ofstream(dir.path() / "settings.json") << nlohmann::json{{"speed", speed}}.dump();
  return PlayProgram(dir.path(), "--headless --bot --until title --seed " + std::to_string(seed));
}

TEST(SpeedRun, AWholeRunIsTheSameGameAtEverySpeedInFewerFrames) {
  struct Case {
    int seed, speed;
  } cases[] = {{1, 4}, {3, 4}, {3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + " at " + std::to_string(c.speed) + "x");
    nlohmann::json slow = RunAt(1, c.seed), fast = RunAt(c.speed, c.seed);
    ASSERT_TRUE(slow.is_object());
    ASSERT_TRUE(fast.is_object());
    const std::string outcome = slow["outcome"];
    EXPECT_TRUE(outcome == "ending" || outcome == "gameover") << outcome;
    EXPECT_GE(slow["steps"].size(), 10u) << "the run should pass battles and events";
    const double frames = slow["frames"].get<double>();
    EXPECT_NEAR(fast["frames"].get<double>(), frames / c.speed, 2.0);
    slow.erase("frames");
    fast.erase("frames");
    EXPECT_EQ(slow, fast) << slow.dump(1) << "\n" << fast.dump(1);
  }
}

}  // namespace
