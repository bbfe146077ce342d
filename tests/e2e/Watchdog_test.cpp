// The watchdog: no node entered for its span of game time ends the run as "stalled".
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameScene.h"

namespace {

nlohmann::json BotRun(const TempFolder& dir, const std::string& options) {
  const std::string report = (dir.path() / "report.json").string();
  const std::string command = std::string("'") + FATEROLL_BINARY +
                              "' --headless --mute --lang en --bot --until title --seed 3 --frames 20000 --save-dir '" +
                              dir.path().string() + "' --report '" + report + "' " + options + " 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(report);
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(Watchdog, TheIntroWithNoNodeLongerThanTheWatchdogIsAStall) {
  TempFolder dir;
  // The title and the 12 s intro come before the first node.
  nlohmann::json r = BotRun(dir, "--watchdog 5");
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["outcome"], "stalled");
  EXPECT_NEAR(r["game_seconds"].get<double>(), 5.0, 0.05);
  EXPECT_TRUE(!r.contains("steps") || r["steps"].empty());
}

}  // namespace
