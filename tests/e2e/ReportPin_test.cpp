// Reports pinned by their hash, so any change of behaviour shows: a fixed recording of the bot's
// first map and its first battle, replayed, and a whole run the bot plays from the title to the
// ending. A change that alters the game on purpose updates the pins and says why in its commit
// message.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameScene.h"
#include "support/ProgramReport.h"

namespace {

// FNV-1a: the same on every standard library, unlike std::hash.
uint64_t Fnv1a(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string Hex(uint64_t v) {
  std::ostringstream out;
  out << std::hex << v;
  return out.str();
}

// Made by `fateroll --headless --scene 1 --bot --seed 3 --frames 3900 --mute --lang en
// --save-dir DIR --record FILE`: long enough for the first battle to be won and the next node
// entered.
TEST(ReportPin, BotRecordingReplaysToThePinnedReport) {
  TempFolder dir;
  nlohmann::json r =
      PlayProgram(dir.path(), std::string("--headless --replay '") + FATEROLL_TEST_DIR + "/e2e/recordings/bot_seed3.json'");
  ASSERT_TRUE(r.is_object());
  ASSERT_TRUE(r.contains("steps") && !r["steps"].empty()) << "the bot walked nowhere";
  EXPECT_EQ(r["outcome"], "stopped");
  EXPECT_EQ(Hex(Fnv1a(r.dump())), "bb2f05fea10ca30") << r.dump(2);
}

// The bot plays a whole run from the title to its outcome; its report (all but wall-clock
// figures) is pinned, so a change anywhere in the game, the dice or the bot shows. Last moved
// when each tutorial card began to wait for a click of its own (the bot clicks every card, and
// the lock counts from the fully shown card), the trained member's gain stayed 1.5 s before the
// map, and the treasure die's faces were drawn as it appears rather than when it is taken: the
// run's frames and its draws from the game's generator come at other times; and when each battle
// began to list its actions; and when every die waiting to be thrown began to be laid out
// turned any way, and a die rolled again to leave the row turned any way (a draw from the
// game's generator for each, and other faces come up); and when dice began to be read once they
// can no longer tip over, so every die is read sooner and every later draw comes at another
// moment; and when the table's lid came down to two die edges above the felt and the battle's
// and the enemies' dice began to bounce dully; and when the battle's and the enemies' dice began
// to be read on their way to a stop, the bot to pay as dice land, and every attack to step back
// sooner. Seed 15 no longer reaches the ending with those throws; seed 5 does. And when the
// program began to bring its own float sine, cosine, arctangent, power and exponential, which
// the physics calls too: dice turn and slow by other last bits, so they land otherwise (seed 5
// still reaches the ending).
TEST(ReportPin, WholeBotRunFromTheTitleGivesThePinnedReport) {
  TempFolder dir;
  nlohmann::json r = PlayProgram(dir.path(), "--headless --bot --seed 5 --until title");
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["outcome"], "ending");
  EXPECT_EQ(r["maps"].size(), 9u) << "eight maps and the final battle's";
  EXPECT_EQ(Hex(Fnv1a(r.dump())), "84b74f73469b81d2") << r.dump(1).substr(0, 4000);
  // Every skill that fired moved the health its badge and card showed, or one inside its range.
  int actions = 0;
  for (const auto& step : r["steps"]) {
    if (!step.contains("battle")) continue;
    for (const auto& a : step["battle"]["actions"]) {
      ++actions;
      const int moved = a["moved"].get<int>();
      if (a.contains("shown_min")) {
        EXPECT_GE(moved, a["shown_min"].get<int>()) << a.dump();
        EXPECT_LE(moved, a["shown_max"].get<int>()) << a.dump();
      } else {
        EXPECT_EQ(moved, a["shown"].is_null() ? 0 : a["shown"].get<int>()) << a.dump();
      }
    }
  }
  EXPECT_GT(actions, 100);
}

}  // namespace
