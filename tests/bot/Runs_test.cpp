/*
 * Checks how run reports are added up into a table by map level, first with hand-built reports and
 * then by playing two seeded bot runs and reading the printed table back. Both tests search the
 * table's text, so a change to its wording or columns can break them.
 */
#include "game/bot/Runs.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/CommandLine.h"
#include "game/scenes/GameScenes.h"

namespace {

nlohmann::json Step(int map, const char* result, int turns, bool revival = false) {
  nlohmann::json s = {{"map", map}, {"type", "敌人"}, {"battle", {{"level", 0}, {"elite", false}, {"turns", turns}, {"result", result}}}};
  if (revival) s["revival"] = {{"dice", 5}, {"won", true}};
  return s;
}

TEST(Runs, TheTableSumsBattlesPerMapLevel) {
  RunsTable t;
  // The second step has no battle, so map 1 gets one fight from this run and two from the next.
  t.Add({{"steps", {Step(1, "won", 3), {{"map", 1}, {"type", "队员"}}, Step(2, "lost", 6, true)}}});
  t.Add({{"steps", {Step(1, "won", 4), Step(1, "unfinished", 1)}}});
  t.Add({{"outcome", "stopped"}});  // a run that never reached a node still counts as a run
  t.Add({{"outcome", "ending"}});
  t.Add({{"outcome", "gameover"}});
  EXPECT_EQ(t.runs, 5);
  EXPECT_EQ(t.endings, 1);
  EXPECT_EQ(t.gameovers, 1);
  const RunsTable::Row& one = t.byMap[1];
  EXPECT_EQ(one.fought, 3) << "an unfinished battle was fought, neither won nor lost";
  EXPECT_EQ(one.won, 2);
  EXPECT_EQ(one.lost, 0);
  EXPECT_EQ(one.turns, 8);
  EXPECT_EQ(t.byMap[2].lost, 1);
  EXPECT_EQ(t.byMap[2].revivals, 1);
  const std::string text = t.Text();
  EXPECT_NE(text.find("5 runs: 1 reached the ending, 1 ended in a lost revival game"), std::string::npos) << text;
  // 8 turns over 3 battles fought give the 2.7 in the last column.
  EXPECT_NE(text.find("  1       3    2     0         0           2.7"), std::string::npos) << text;
  EXPECT_NE(text.find("  9       0"), std::string::npos) << "every map level has its row";
}

// Two real runs of the bot: each plays map 1's first battle to its end and stops at the recruit.
TEST(Runs, TwoBotRunsFightTheirFirstBattlesToTheEnd) {
  eng::AppOptions o;
  o.headless = true;
  o.bot = true;
  o.runs = 2;
  o.seed = 4;
  o.extra["--lang"] = "en";
  RegisterGameScenes();
  testing::internal::CaptureStdout();
  EXPECT_EQ(PlayRuns(o), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_NE(out.find("2 runs"), std::string::npos) << out;
  // The leading newline ties the match to the start of a row, so a 1 elsewhere in the text is not
  // taken.
  const size_t row = out.find("\n  1 ");
  ASSERT_NE(row, std::string::npos) << out;
  int map = 0, fought = 0, won = 0, lost = 0;
  // The first %d skips the newline and padding that row points at.
  ASSERT_EQ(std::sscanf(out.c_str() + row, "%d %d %d %d", &map, &fought, &won, &lost), 4) << out;
  EXPECT_EQ(fought, 2) << out;
  EXPECT_EQ(won + lost, 2) << "both battles ended: " << out;
}

}  // namespace
