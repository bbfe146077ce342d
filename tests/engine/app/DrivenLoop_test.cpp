// The frame loop driven from outside, a frame at a time (a browser's frame callback), plays the
// run Run plays and ends it the same way; work left for between frames gets its turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Workers.h"
#include "support/ScratchFolder.h"

namespace {

// An empty scene; --frames ends the run.
void RegisterQuitter() {
  eng::SceneRegistry::Add(-1, "driven-quits", [](eng::Scene&) {});
}

// The report without its wall-clock figures.
nlohmann::json ReadReport(const std::string& file) {
  std::ifstream in(file);
  nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
  if (r.is_object()) r.erase("wall_seconds"), r.erase("startup_seconds");
  return r;
}

struct Ended {
  int code;
  nlohmann::json report;
};

Ended Play(const ScratchFolder& dir, const std::string& name, bool driven, std::vector<eng::ScreenshotRequest> shots = {}) {
  eng::AppOptions o;
  o.headless = true;
  o.seed = 5;
  o.frames = 7;
  o.report = (dir / (name + ".json")).string();
  o.screenshots = std::move(shots);
  int code;
  {
    eng::App app(o);
    RegisterQuitter();
    app.LoadScene(std::string("driven-quits"));
    if (driven) {
      while (app.Tick(false)) {
      }
      EXPECT_FALSE(app.Tick(false)) << "an ended run stays ended";
      code = app.Finish();
    } else {
      code = app.Run();
    }
    EXPECT_EQ(app.frame(), 7u);
  }
  return {code, ReadReport(o.report)};
}

TEST(DrivenLoop, AFrameAtATimePlaysTheRunRunPlays) {
  ScratchFolder dir;
  const Ended run = Play(dir, "run", false), driven = Play(dir, "driven", true);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(driven.code, 0);
  EXPECT_EQ(driven.report, run.report);
  EXPECT_EQ(driven.report["frames"], 7);
  // A screenshot past the run's end is missed the same way: the exit code says so.
  const Ended late = Play(dir, "late", true, {{9, (dir / "late.png").string()}});
  EXPECT_EQ(late.code, 1);
}

TEST(DrivenLoop, WorkBetweenFramesGetsAPieceAFrameInAHeadlessRun) {
  eng::workers::DropSlices();
  eng::AppOptions o;
  o.headless = true;
  eng::App app(o);
  int pieces = 0;
  eng::workers::AddSlices([&] { return ++pieces < 3; });
  for (int frame = 1; frame <= 5; ++frame) {
    ASSERT_TRUE(app.Tick(false));
    EXPECT_EQ(pieces, std::min(frame, 3)) << "after frame " << frame;
  }
  EXPECT_FALSE(eng::workers::HasSlices());
}

TEST(DrivenLoop, ThePageAsksBeforeLeavingOnlyWhileTheHandlerWould) {
  eng::AppOptions o;
  o.headless = true;
  eng::App app(o);
  EXPECT_FALSE(app.wouldAskOnClose()) << "no handler";
  bool underWay = false;
  int taken = 0;
  app.SetCloseHandler([&] { return ++taken, underWay; }, [&] { return underWay; });
  EXPECT_FALSE(app.wouldAskOnClose());
  underWay = true;
  EXPECT_TRUE(app.wouldAskOnClose());
  EXPECT_EQ(taken, 0) << "asking whether it would ask asks nothing";
  eng::SceneRegistry::Add(-1, "driven-next", [](eng::Scene&) {});
  app.Step();
  ASSERT_TRUE(app.LoadScene("driven-next"));
  app.Step();
  EXPECT_FALSE(app.wouldAskOnClose()) << "the handler went with its scene";
  app.SetCloseHandler([] { return true; }, [] { return true; });
  app.Quit();
  EXPECT_FALSE(app.wouldAskOnClose()) << "a run that ends leaves freely";
}

}  // namespace
