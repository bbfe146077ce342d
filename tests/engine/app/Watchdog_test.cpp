// The app's watchdog counts game time since the last progress the game reported, not frames.
#include <gtest/gtest.h>

#include "support/HeadlessApp.h"

namespace {

TEST(Watchdog, ProgressStartsTheSpanAnewAndSilenceEndsTheRunAsStalled) {
  // Frame lengths ten times apart: a limit counted in frames could not end both runs at the same
  // time.
  for (float frame : {1.0f / 30, 1.0f / 300}) {
    HeadlessApp app(1, [](eng::AppOptions& o) { o.watchdog = 2; });
    double t = 0;
    auto stepUntil = [&](double end) {
      while (!app->quitRequested() && t < end) {
        app->Step(frame);
        t += frame;
      }
    };
    // Stops short of the 2 s limit, so the run is still alive when progress is reported. The new
    // span ends at 1.5 + 2 = 3.5 s, just after the check at 3.4.
    stepUntil(1.5);
    app->Progressed();
    stepUntil(3.4);
    EXPECT_FALSE(app->quitRequested()) << "1.9 s since the progress, frames of " << frame;
    stepUntil(10);
    EXPECT_EQ(app->outcome(), "stalled");
    EXPECT_NEAR(t, 3.5, frame + 1e-3) << "two seconds after the progress, frames of " << frame;
  }
}

TEST(Watchdog, WithoutTheOptionARunNeverStalls) {
  HeadlessApp app;
  app->StepSeconds(700);
  EXPECT_FALSE(app->quitRequested());
  EXPECT_EQ(app->outcome(), "stopped");
}

}  // namespace
