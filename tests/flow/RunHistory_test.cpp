#include "game/flow/RunHistory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/flow/GameManager.h"
#include "support/GameScene.h"

namespace {

const RunRecord kWon{"2026-12-20", 42, "ending", 8, 17, {"Ninja", "Archer", "Shielder", "Angel"}};
const RunRecord kLost{"2026-12-21", 7, "gameover", 3, 4, {"Spellsword", "Archer", "Shielder", "Templar"}};

void Write(const TempFolder& dir, const std::string& text) {
  std::ofstream(dir.path() / kHistoryFileName, std::ios::binary) << text;
}

TEST(RunHistory, AppendedRunsReadBackInOrderWithTheirTotals) {
  TempFolder dir;
  ASSERT_TRUE(AppendRun(dir.path(), kWon));
  ASSERT_TRUE(AppendRun(dir.path(), kLost));
  auto runs = LoadRuns(dir.path());
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].seed, 42u);
  EXPECT_EQ(runs[0].party, kWon.party);
  EXPECT_EQ(runs[1].outcome, "gameover");
  RunTotals t = Totals(runs);
  EXPECT_EQ(t.runs, 2);
  EXPECT_EQ(t.wins, 1);
  EXPECT_EQ(t.bestMap, 8);
}

TEST(RunHistory, UnreadableLinesAreSkippedWithOneLineTheRestCounts) {
  const std::string good = R"({"date":"2026-12-20","seed":42,"outcome":"ending","maps":8,"battles_won":17,"party":["Ninja"]})";
  struct Case {
    const char* name;
    std::string file;
    size_t runs;
    bool complains;
  };
  const Case cases[] = {
      {"empty file", "", 0, false},
      {"cut short by a crash", good + "\n" + R"({"date":"2026-12-21","se)", 1, true},
      {"wrong types", good + "\n" + R"({"date":5,"seed":1,"outcome":"ending","maps":"8","battles_won":1,"party":[]})" + "\n", 1, true},
      {"negative seed", R"({"date":"d","seed":-1,"outcome":"ending","maps":1,"battles_won":1,"party":[]})", 0, true},
      {"not an object", "[1, 2]\n" + good + "\n", 1, true},
      {"party of numbers", R"({"date":"d","seed":1,"outcome":"ending","maps":1,"battles_won":1,"party":[3]})", 0, true},
      {"blank lines", "\n\n" + good + "\n\n", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    Write(dir, c.file);
    testing::internal::CaptureStderr();
    auto runs = LoadRuns(dir.path());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(runs.size(), c.runs);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.complains ? 1 : 0) << err;
  }
}

TEST(RunHistory, AFolderWhereTheFileShouldBeGivesNoHistory) {
  TempFolder dir;
  std::filesystem::create_directory(dir.path() / kHistoryFileName);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(LoadRuns(dir.path()).empty());
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(AppendRun(dir.path(), kWon));
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST(RunHistory, ARecordSaysWhatTheReportSaysOfTheRun) {
  nlohmann::json report = {
      {"maps", {{{"level", 7}}, {{"level", 8}}, {{"level", 9}}}},
      {"steps",
       {{{"type", "敌人"}, {"battle", {{"result", "won"}}}, {"before", nullptr}, {"after", nullptr}},
        {{"type", "宝藏"}, {"before", nullptr}, {"after", nullptr}},
        {{"type", "精英"}, {"battle", {{"result", "lost"}}}},
        {{"type", "精英"},
         {"battle", {{"result", "won"}}},
         {"before", {{"members", {{{"cha", "Archer"}}}}}},
         {"after", {{"members", {{{"cha", "Ninja"}}, {{"cha", "Angel"}}}}}}}}}};
  RunRecord r = RecordFromReport(report, 5, "ending", "2026-12-23");
  EXPECT_EQ(r.maps, 8) << "map 9 is built on the way to the ending, never played";
  EXPECT_EQ(r.battlesWon, 2);
  EXPECT_EQ(r.party, (std::vector<std::string>{"Ninja", "Angel"}));
  report["steps"].back().erase("after");
  EXPECT_EQ(RecordFromReport(report, 5, "gameover", "d").party, std::vector<std::string>{"Archer"})
      << "a run that ends in a node: the party as it entered";
  EXPECT_EQ(RecordFromReport(nlohmann::json::object(), 5, "gameover", "d").maps, 0);
}

TEST(RunHistory, GameOverAddsTheRunBesideTheDeletedSave) {
  GameScene g;
  g.Step();
  g.manager().GameOver();
  g.Step();
  EXPECT_FALSE(std::filesystem::exists(g.folder().saveFile()));
  auto runs = LoadRuns(g.folder().path());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].outcome, "gameover");
  EXPECT_EQ(runs[0].seed, 7u);
  EXPECT_EQ(runs[0].maps, 1);
}

}  // namespace
