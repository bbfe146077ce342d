/*
 * Follows ended runs from the history file to the totals on the title and the list behind its
 * button. Runs are appended straight to the app's save folder, written as raw lines, or earned by
 * winning a game. The title has to be loaded after they are in place, because it takes up the
 * history while it is built. The last two tests check that a won game is recorded once and that an
 * ending without a game is not recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/TextLabel.h"
#include "engine/save/SaveStore.h"
#include "game/flow/RunHistory.h"
#include "game/front/HistoryScreen.h"
#include "game/front/StartButton.h"
#include "support/FrontScene.h"

namespace {

// Every fourth run, from i = 0, is a win with 8 maps; the others get 1 to 7. So six runs hold two
// wins, i = 0 and i = 4. The day is only text: run 24 is dated 2026-12-34.
void AddRuns(const std::filesystem::path& folder, int count) {
  for (int i = 0; i < count; ++i)
    AppendRun(folder, {"2026-12-" + std::to_string(10 + i), static_cast<uint64_t>(i), i % 4 == 0 ? "ending" : "gameover",
                       i % 4 == 0 ? 8 : 1 + i % 7, i, {"Ninja", "Archer", "Shielder", "Angel"}});
}

std::string LabelText(FrontScene& s, const char* name) {
  // An absent object and an empty label both read as "", but an object that is found must carry a
  // TextLabel.
  eng::GameObject* obj = s.app().scene().Find(name);
  return obj ? obj->GetComponent<eng::TextLabel>()->text : "";
}

// The title is built after the runs are in place; the fixture's folder is made with the app.
struct TitleWithRuns {
  explicit TitleWithRuns(int runs) : scene(0) {
    AddRuns(scene.app().save().folder(), runs);
    scene.app().LoadScene(0);  // build the title again, now with the history file
    scene.Step();
  }
  FrontScene scene;
};

TEST(History, NoButtonBeforeARunHasEnded) {
  FrontScene title(0);
  title.Step();
  EXPECT_TRUE(title.app().scene().FindComponents<HistoryButton>().empty());
}

TEST(History, TheTitleCountsRunsWinsAndTheBestMap) {
  TitleWithRuns t(6);
  EXPECT_EQ(LabelText(t.scene, "history totals"), "6 runs · 2 wins · best map 8");
}

// A history an older build wrote: no summary yet, and a hand-edited line no run can have.
TEST(History, TheTitleSkipsALineWithAMapOutOfRange) {
  FrontScene title(0);
  const std::filesystem::path folder = title.app().save().folder();
  // The stream is a temporary that closes at the end of this statement, so both lines are written
  // out before the title loads. The second is dropped whole: its "ending" must not count as a win
  // either.
  std::ofstream(folder / kHistoryFileName)
      << R"({"date":"2026-12-20","seed":1,"outcome":"gameover","maps":3,"battles_won":2,"party":["Ninja"]})" "\n"
      << R"({"date":"2026-12-21","seed":2,"outcome":"ending","maps":2147483647,"battles_won":5,"party":["Ninja"]})" "\n";
  testing::internal::CaptureStderr();
  title.app().LoadScene(0);
  title.Step();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(LabelText(title, "history totals"), "1 run · 0 wins · best map 3");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / kHistorySummaryName));
}

TEST(History, TheListShowsTheLastTwentyNewestFirstAndAPressClosesIt) {
  TitleWithRuns t(25);
  FrontScene& s = t.scene;
  HistoryScreen& screen = s.Find<HistoryScreen>();
  EXPECT_FALSE(screen.shown());
  s.Press(s.Find<HistoryButton>().transform().position().xy());
  ASSERT_TRUE(screen.shown());

  std::vector<eng::TextLabel*> labels;
  screen.gameObject().GetComponentsInChildren(labels);
  std::vector<std::string> dates;
  // The year prefix keeps just the date cells. Of runs 0 to 24 the newest twenty are 24 down to 5,
  // so the days go from 34 to 15.
  for (eng::TextLabel* l : labels)
    if (l->gameObject().name == "history cell" && l->text.rfind("2026-", 0) == 0) dates.push_back(l->text);
  ASSERT_EQ(dates.size(), 20u);
  EXPECT_EQ(dates.front(), "2026-12-34") << "the last run first";
  EXPECT_EQ(dates.back(), "2026-12-15");

  // A press on the new-game button's place closes the list and starts nothing.
  eng::Vec2 newGame{};
  for (StartButton* b : s.app().scene().FindComponents<StartButton>())
    if (b->isNew) newGame = b->transform().position().xy();
  s.Press(newGame);
  EXPECT_FALSE(screen.shown());
  EXPECT_EQ(s.app().sceneIndex(), 0);
}

TEST(History, WinningTheLastMapAddsAWonRunOnce) {
  FrontScene game(1);
  game.Step();
  game.WinTheLastMap();
  ASSERT_EQ(game.app().sceneIndex(), 2);
  auto runs = LoadRuns(game.app().save().folder());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].outcome, "ending");
  EXPECT_EQ(runs[0].maps, 8);
  // The wait and two presses lead from the ending back to the title, where a run added twice would
  // show in the count.
  game.StepSeconds(7.2f);
  game.Press({0, 0});
  game.Press({0, 0});
  ASSERT_EQ(game.app().sceneIndex(), 0);
  EXPECT_EQ(LoadRuns(game.app().save().folder()).size(), 1u) << "the run is added once";
  EXPECT_EQ(LabelText(game, "history totals"), "1 run · 1 win · best map 8");
}

TEST(History, AnEndingOpenedWithoutAGameAddsNothing) {
  // Opening the ending directly, even with mapLevel 8, must not pass for a win.
  FrontScene ending(2, {{"mapLevel", 8}});
  ending.Step();
  EXPECT_TRUE(LoadRuns(ending.app().save().folder()).empty());
}

}  // namespace
