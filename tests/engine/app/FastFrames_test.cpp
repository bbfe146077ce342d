// Faster than 1x a frame runs the scene in steps of the 1x length: the scene cannot tell a 4x
// frame from four 1x frames whose input all came in the first, and the picture is drawn once.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"

namespace {

// Writes one line per update and per pointer call, with the game time it saw.
struct Probe : eng::Component {
  // Borrowed, not owned: every line the probe logs is written through this pointer.
  std::vector<std::string>* log;
  // Called after the update's own line is logged, so a test can change the speed, quit or load a
  // scene in the middle of a frame. Left empty, it does nothing.
  std::function<void()> onUpdate;
  explicit Probe(std::vector<std::string>* l) : log(l) {}
  void Say(const std::string& what) {
    // The count leads the line because logs from 1x and 4x runs are compared whole. They can match
    // only if frameCount advances once a step, not once a drawn picture.
    log->push_back(std::to_string(eng::Time::frameCount()) + " " + std::to_string(eng::Time::time()) + " " + what);
  }
  void Update() override {
    std::string seen = "update";
    if (eng::Input::GetKeyDown(SDLK_p)) seen += " key";
    if (eng::Input::GetPointerDown()) seen += " down";
    if (eng::Input::GetPointerUp()) seen += " up";
    if (eng::Input::GetPointer()) seen += " held";
    Say(seen);
    if (onUpdate) onUpdate();
  }
  void OnPointerDown() override { Say("press"); }
  void OnPointerDrag() override { Say("drag"); }
  void OnPointerUp() override { Say("release"); }
  void OnPointerEnter() override { Say("enter"); }
  void OnPointerExit() override { Say("exit"); }
};

// An app with one object that has a collider and a probe, left at its default position so that a
// pointer at the origin reaches it. The member app is built before the constructor body runs, so
// the time scale is set on an app that already exists. The tests expect the clock to start from
// zero with each new Stage.
struct Stage {
  eng::App app;
  std::vector<std::string> log;
  int pictures = 0;
  Probe* probe = nullptr;
  explicit Stage(float scale) {
    eng::Time::SetTimeScale(scale);
    auto& o = app.scene().CreateObject("button");
    o.AddComponent<eng::BoxCollider>();
    probe = &o.AddComponent<Probe>(&log);
    app.AddAfterFrameHook([this] { ++pictures; });
  }
};

TEST(FastFrames, AFrameRunsAsManyStepsOfTheOneTimesLengthAsTheSpeedWithItsInputInTheFirst) {
  // Above 1x the step count grows and the step length stays: scale 4 gives 4 steps of 1/60 s, so
  // game time moves 4/60 s. Below 1x the single step shrinks instead: 0.5 gives one step of 1/120
  // s. At 0 there is still one update, of zero length.
  struct Case {
    float scale;
    int steps;
    float stepSeconds;
  } cases[] = {{1, 1, 1 / 60.0f}, {2, 2, 1 / 60.0f}, {4, 4, 1 / 60.0f}, {0.5f, 1, 1 / 120.0f}, {0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("time scale " + std::to_string(c.scale));
    Stage s(c.scale);
    s.app.InjectNextFrame(eng::InputEvent::KeyPress(SDLK_p));
    s.app.InjectNextFrame(eng::InputEvent::Down({0, 0}));
    s.app.Step();
    int updates = 0, keys = 0, presses = 0;
    // Each comparison adds 0 or 1, so these are counts of matching lines. A key seen again in
    // steps 2 to 4 would raise keys above 1.
    for (const std::string& line : s.log) {
      updates += line.find("update") != std::string::npos;
      keys += line.find(" key") != std::string::npos;
      presses += line.find(" down") != std::string::npos;
    }
    EXPECT_EQ(updates, c.steps);
    EXPECT_EQ(keys, 1) << "a key goes down once, not once a step";
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(eng::Time::stepsThisFrame(), c.steps);
    EXPECT_FLOAT_EQ(eng::Time::deltaTime(), c.stepSeconds);
    EXPECT_NEAR(eng::Time::time(), c.steps * c.stepSeconds, 1e-6);
    EXPECT_NEAR(eng::Time::unscaledTime(), 1 / 60.0, 1e-6) << "real time passes once a frame";
    EXPECT_EQ(s.pictures, 1);
    EXPECT_EQ(s.app.frame(), 1u);
  }
}

// The same press, hold and release, given at 1x in frames 1, 5 and 9 and at 4x in frames 1, 2
// and 3: every update, drag and hover happens at the same step with the same game time.
TEST(FastFrames, FourTimesGoesThroughTheVeryStepsOfOneTimes) {
  auto play = [](float scale, int framesPerTick) {
    Stage s(scale);
    // A tick is four steps, whichever way they are split into frames. With framesPerTick 4 the
    // ticks begin at frames 1, 5 and 9; with 1 they begin at frames 1, 2 and 3.
    const auto tick = [&](int n) { return static_cast<unsigned long long>(n * framesPerTick + 1); };
    s.app.Inject(tick(0), eng::InputEvent::Down({0, 0}));
    s.app.Inject(tick(1), eng::InputEvent::Move({0.1f, 0}));
    s.app.Inject(tick(2), eng::InputEvent::Up({3, 0}));
    // Both runs cover 16 steps: 16 frames of one step at 1x, or 4 frames of four steps at 4x.
    for (int i = 0; i < 4 * framesPerTick; ++i) s.app.Step();
    return s.log;
  };
  const std::vector<std::string> slow = play(1, 4), fast = play(4, 1);
  // The press comes at step 1 and the release at step 9; steps 2 to 8 lie between them, which
  // accounts for the seven drags.
  ASSERT_EQ(slow.size(), 16u + 1 + 7 + 1 + 1 + 1) << "16 updates, the press, 7 drags, the release, enter, exit";
  EXPECT_EQ(slow, fast);
}

TEST(FastFrames, APauseOrAQuitEndsTheFrameAtItsStep) {
  struct Case {
    const char* name;
    std::function<void(eng::App&)> atSecondUpdate;
    int updates;
  } cases[] = {
      {"pause", [](eng::App&) { eng::Time::SetTimeScale(0); }, 2},
      {"slower", [](eng::App&) { eng::Time::SetTimeScale(1); }, 2},
      {"quit", [](eng::App& app) { app.Quit(); }, 2},
      {"nothing", [](eng::App&) {}, 4},
  };
  // At 4x the frame would hold four steps. A pause, a drop to 1x or a quit during the second one
  // leaves steps 3 and 4 unrun, so game time stops at 2/60 s, about 0.033.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s(4);
    int updates = 0;
    s.probe->onUpdate = [&] {
      // The counter rises before the comparison, so the action fires once, during the second
      // update.
      if (++updates == 2) c.atSecondUpdate(s.app);
    };
    s.app.Step();
    EXPECT_EQ(updates, c.updates);
    EXPECT_NEAR(eng::Time::time(), c.updates / 60.0, 1e-6);
    EXPECT_EQ(s.pictures, 1) << "the frame is still drawn";
  }
}

TEST(FastFrames, ASceneLoadedInAStepRunsTheFramesLaterSteps) {
  // Kept apart from the Stage's own log, so its size counts only the steps run by the new scene.
  // It is declared before the Stage and therefore outlives the app whose new probe writes to it.
  std::vector<std::string> log;
  eng::SceneRegistry::Add(-1, "fast-frames-next", [&log](eng::Scene& scene) {
    scene.CreateObject("next").AddComponent<Probe>(&log);
  });
  Stage s(4);
  int updates = 0;
  s.probe->onUpdate = [&] {
    if (++updates == 2) s.app.LoadScene(std::string("fast-frames-next"));
  };
  s.app.Step();
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(log.size(), 2u) << "steps 3 and 4 belong to the new scene";
  EXPECT_EQ(s.app.scene().name(), "fast-frames-next");
}

}  // namespace
