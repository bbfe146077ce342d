// A map die thrown by the same hand at the same moment of the game lands the same at 1x and at
// 4x: physics keeps its fixed step and the flick is measured in the player's own time. At 4x the
// game gets there in a quarter of the frames.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/GameSpeed.h"
#include "map/TravelScene.h"

namespace {

struct Landing {
  int upFace = -1;
  eng::Vec2 rest;
  unsigned long long physicsSteps = 0;
  unsigned long long frames = 0;  // from the scene's start until the die is back
};

// At `speed`: the die is pressed, held still, dragged (0.3, -0.1) a frame for its last four
// frames of the player's time and let go when four seconds of game time have passed.
Landing ThrowAt(int speed) {
  TravelScene t;
  game_speed::Set(speed);
  // A release acts at the start of its frame, before the frame's time passes.
  const unsigned long long releaseFrame = 4 * 60 / static_cast<unsigned long long>(speed) + 1;
  EXPECT_TRUE(t.WaitForDice());
  DiceInMap* die = t.Dice()[1];
  const eng::Vec2 p = TravelScene::At(*die);
  const eng::Vec2 step{0.3f, -0.1f};
  eng::App& app = t.game.app();
  app.Inject(releaseFrame - 6, eng::InputEvent::Down(p));
  for (int i = 1; i <= 4; ++i) app.Inject(releaseFrame - 5 + static_cast<unsigned long long>(i), eng::InputEvent::Move(p + step * static_cast<float>(i)));
  app.Inject(releaseFrame, eng::InputEvent::Up(p + step * 4.0f));
  while (app.frame() < releaseFrame) t.game.Step();
  EXPECT_NEAR(eng::Time::time(), 4.0 + speed / 60.0, 1e-3);
  EXPECT_EQ(die->state, DiceState::Rolling);
  EXPECT_TRUE(t.StepUntil([&] { return die->state == DiceState::Back; }, 20));
  return {die->upFaceIndex, TravelScene::At(*die), app.scene().System<eng::PhysicsWorld>().steps(), app.frame()};
}

TEST(ThrowAtSpeed, FourTimesLandsOnTheSameFaceInAQuarterOfTheFrames) {
  const Landing slow = ThrowAt(1), fast = ThrowAt(4);
  ASSERT_GE(slow.upFace, 0);
  EXPECT_EQ(fast.upFace, slow.upFace);
  EXPECT_NEAR(fast.rest.x, slow.rest.x, 0.05f);
  EXPECT_NEAR(fast.rest.y, slow.rest.y, 0.05f);
  // The settle and the step back are seen a frame each, and a frame at 4x is eight steps.
  EXPECT_NEAR(static_cast<double>(fast.physicsSteps), static_cast<double>(slow.physicsSteps), 16);
  EXPECT_NEAR(static_cast<double>(fast.frames), static_cast<double>(slow.frames) / 4, 2);
}

}  // namespace
