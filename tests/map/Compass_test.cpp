/*
 * Steps a headless app frame by frame to check two sprite behaviours. One test turns swinging on
 * through isMove, records successive swing targets, then clears the flag and checks where the
 * needle rests. The other feeds pointer events to a collider and reads back the sprite's colour.
 */
#include "game/map/Compass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/App.h"
#include "support/HeadlessApp.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/map/GoGrow.h"

namespace {

TEST(Compass, SwingsToAlternateSidesUntilStoppedThenRests) {
  HeadlessApp app(11);
  eng::GameObject& needle = app->scene().CreateObject("needle");
  auto& compass = needle.AddComponent<Compass>();
  app->Step();
  EXPECT_FALSE(compass.isRote) << "still until a die is thrown";

  compass.isMove = true;
  std::vector<float> swings;
  for (int f = 0; f < 6 * 60; ++f) {
    // Comparing the flag before and after the step records a swing once, at its start, however
    // many frames it lasts.
    const bool wasRote = compass.isRote;
    app->Step();
    if (!wasRote && compass.isRote) swings.push_back(compass.angleRange);
  }
  ASSERT_GE(swings.size(), 8u);
  EXPECT_GE(swings[0], 0);
  for (size_t i = 1; i < swings.size(); ++i) {
    SCOPED_TRACE(i);
    // After 35 the next target must lie in [-60, 0), after -20 in [0, 60); zero counts with the
    // negative side.
    if (swings[i - 1] > 0) {
      EXPECT_GE(swings[i], -60);
      EXPECT_LT(swings[i], 0);
    } else {
      EXPECT_GE(swings[i], 0);
      EXPECT_LT(swings[i], 60);
    }
  }

  compass.isMove = false;
  app->StepSeconds(0.85f);  // the last swing ends
  EXPECT_FALSE(compass.isRote);
  const eng::Quat rest = needle.transform().rotation();
  const eng::Quat target = eng::Quat::Euler(0, 0, compass.angleRange);
  // q and -q are the same rotation, hence the absolute value of the dot product.
  EXPECT_NEAR(std::abs(rest.w * target.w + rest.x * target.x + rest.y * target.y + rest.z * target.z), 1, 1e-5);
  app->StepSeconds(2);
  EXPECT_EQ(needle.transform().rotation(), rest);
}

TEST(GoGrow, DimsWhileThePointerIsOverTheSprite) {
  HeadlessApp app(11);
  eng::GameObject& obj = app->scene().CreateObject("button");
  auto& sprite = obj.AddComponent<eng::SpriteRenderer>();
  obj.AddComponent<eng::BoxCollider>().SetSize({1, 1, 0.1f});
  obj.AddComponent<GoGrow>();
  auto colourAfter = [&](eng::InputEvent e) {
    app->InjectNextFrame(e);
    app->StepSeconds(0.2f);
    return sprite.color;
  };
  EXPECT_EQ(colourAfter(eng::InputEvent::Move({0.2f, 0})), GoGrow::kHighlight);
  EXPECT_EQ(colourAfter(eng::InputEvent::Move({3, 0})), eng::Color::White());
  // Puts the pointer back over the sprite, so the press starts from a hover.
  colourAfter(eng::InputEvent::Move({0, 0.1f}));
  EXPECT_EQ(colourAfter(eng::InputEvent::Down({0, 0.1f})), GoGrow::kHighlight);
  EXPECT_EQ(colourAfter(eng::InputEvent::Up({0, 0.1f})), eng::Color::White()) << "released over it";
}

}  // namespace
