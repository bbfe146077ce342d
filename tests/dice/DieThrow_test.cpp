#include "game/dice/DieThrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/app/App.h"
#include "engine/physics/BoxCollider.h"

namespace {

// Reads the flick when the pointer lets go of it, as a die does.
struct FlickReader : eng::Component {
  eng::Vec2 flick{};
  bool released = false;
  void OnPointerUp() override {
    flick = FlickVelocity();
    released = true;
  }
};

// A headless app with a die at the origin that reads its flick.
struct DieUnderHand {
  eng::App app{[] {
    eng::AppOptions o;
    o.headless = true;
    return o;
  }()};
  FlickReader* reader = nullptr;
  DieUnderHand() {
    auto& die = app.scene().CreateObject("die");
    die.AddComponent<eng::BoxCollider>();
    reader = &die.AddComponent<FlickReader>();
  }
};

enum class Hand { Steady, StopsAFrameThenLetsGo };

// A hand presses on a die and drags it at `velocity` units a second for 0.3 s of real time; the
// app samples it at `fps` frames a second. A steady hand is still moving in the frame it lets
// go; the other stands still for one frame first and lets go where it stood.
eng::Vec2 Flick(int fps, Hand hand, eng::Vec2 velocity = {6, 2}) {
  DieUnderHand d;
  eng::App& app = d.app;
  const float dt = 1.0f / static_cast<float>(fps);
  const int frames = static_cast<int>(std::lround(0.3 * fps));
  app.InjectNextFrame(eng::InputEvent::Down({}));
  app.Step(dt);
  eng::Vec2 at{};
  for (int i = 1; i <= frames; ++i) {
    at = velocity * (static_cast<float>(i) * dt);
    app.InjectNextFrame(eng::InputEvent::Move(at));
    app.Step(dt);
  }
  if (hand == Hand::Steady) {
    at = velocity * (static_cast<float>(frames + 1) * dt);
  } else {
    app.Step(dt);  // no movement this frame
  }
  app.InjectNextFrame(eng::InputEvent::Up(at));
  app.Step(dt);
  EXPECT_TRUE(d.reader->released);
  return d.reader->flick;
}

TEST(Flick, SteadyDragOfDPerSixtiethThrowsAtEightyD) {
  // 0.1 units a frame at 60 frames a second.
  eng::Vec2 v = Flick(60, Hand::Steady, {6, -3});
  EXPECT_NEAR(v.x, 0.1f * 80, 0.01f);
  EXPECT_NEAR(v.y, -0.05f * 80, 0.01f);
}

struct RateCase {
  int fps;
  friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.fps << " fps"; }
};

class FrameRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(FrameRates, TheSameHandThrowsTheSameAtAnyFrameRate) {
  const eng::Vec2 at60 = Flick(60, Hand::Steady);
  const eng::Vec2 v = Flick(GetParam().fps, Hand::Steady);
  EXPECT_NEAR(v.x, at60.x, 0.1f * at60.x);
  EXPECT_NEAR(v.y, at60.y, 0.1f * at60.y);
}

TEST_P(FrameRates, AHandThatStopsForAFrameBeforeLettingGoStillThrows) {
  const eng::Vec2 steady = Flick(GetParam().fps, Hand::Steady);
  const eng::Vec2 v = Flick(GetParam().fps, Hand::StopsAFrameThenLetsGo);
  // Slower, as the hand was, but in the same direction and well above a nudge.
  EXPECT_GT(v.x, 0.3f * steady.x);
  EXPECT_LE(v.x, steady.x * 1.001f);
  EXPECT_NEAR(v.y / v.x, steady.y / steady.x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Flick, FrameRates, ::testing::Values(RateCase{30}, RateCase{60}, RateCase{144}, RateCase{300}),
                         [](const auto& info) { return std::to_string(info.param.fps) + "fps"; });

TEST(Flick, AHandHeldStillLongBeforeLettingGoDropsTheDie) {
  DieUnderHand d;
  eng::App& app = d.app;
  app.InjectNextFrame(eng::InputEvent::Down({}));
  app.Step();
  app.InjectNextFrame(eng::InputEvent::Move({0.5f, 0}));
  app.Step();
  app.StepSeconds(0.2f);
  app.InjectNextFrame(eng::InputEvent::Up({0.5f, 0}));
  app.Step();
  EXPECT_TRUE(d.reader->released);
  EXPECT_EQ(d.reader->flick, eng::Vec2{});
}

}  // namespace
