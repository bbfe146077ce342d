/*
 * Tries the die template on the real physics table: its face markers, its throws, its idle turning
 * and its drawn picture. The fixture builds one die with known face colours in a headless app, and
 * each test turns or throws it and compares the face its markers report with the die's rotation or
 * with rendered pixels. A thrown die has to settle before its up face is read.
 */
#include "game/dice/DieTemplate.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/App.h"
#include "support/HeadlessApp.h"
#include "game/art/Art.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/dice/DieFaces.h"
#include "game/dice/DieThrow.h"
#include "support/ScratchFolder.h"

namespace {

struct DieOnTable : ::testing::Test {
  HeadlessApp app{5};
  eng::GameObject* die = nullptr;
  DieParts parts;

  void SetUp() override {
    eng::PhysicsTable::Place(app->scene());
    die = &app->scene().Instantiate(kDieTemplate, nullptr, {0, 0, 0}, eng::Quat::Identity(), "die");
    parts = FindDieParts(*die);
    // Faces coloured 1..6 by colour index so a picture tells which face shows.
    std::vector<DiceColor> faces = {DiceColor::Red, DiceColor::Yellow, DiceColor::Green,
                                    DiceColor::Blue, DiceColor::Red, DiceColor::Green};
    std::vector<eng::Sprite> pics;
    // Pictures are indexed by colour, not by face, so four serve all six faces.
    for (int c = 0; c < 4; ++c) pics.push_back(Art::DieFace(c));
    ShowFacePictures(faces, parts.faces, pics);
  }

  // Steps until the die settles; returns the seconds it took, or -1.
  float Settle(float limit = 15) {
    // Steps before it tests, so a settled die gives at least 1/60 and callers can tell success
    // from -1 by checking for more than 0.
    for (int f = 1; f <= static_cast<int>(limit * 60); ++f) {
      app->Step();
      if (IsSettled(*parts.body)) return f / 60.0f;
    }
    return -1;
  }

  // The up face the markers report really faces the camera.
  void ExpectUpFaceTowardCamera() {
    int k = UpFaceMarker(parts.checkPoints);
    // Turns the face's own normal into world space. The camera looks along +z, so a face toward it
    // has z near -1; -0.99 allows a lean of about 8 degrees.
    eng::Vec3 n = die->transform().rotation().Rotate(FaceNormal(k));
    EXPECT_LT(n.z, -0.99f) << "face " << k + 1;
  }
};

// Faces count from 1 in FaceUpEuler but from 0 in UpFaceMarker, hence the + 1.
TEST_F(DieOnTable, EveryEulerRowShowsItsFace) {
  for (int face = 1; face <= 6; ++face) {
    die->transform().SetEulerAngles(FaceUpEuler(face));
    EXPECT_EQ(UpFaceMarker(parts.checkPoints) + 1, face);
    ExpectUpFaceTowardCamera();
  }
}

TEST_F(DieOnTable, RandomAndFlickThrowsSettleOnTheTableShowingTheMarkedFace) {
  struct Throw {
    eng::Vec3 v;
    eng::Vec3 spin;
  };
  std::vector<Throw> throws;
  for (int i = 0; i < 6; ++i)  // the battle's random throw
    throws.push_back({{float(eng::Random::Range(50, 75)), float(eng::Random::Range(-75, 75)), 2.0f}, RandomSpin(40, 59)});
  for (eng::Vec2 drag : {eng::Vec2{0, 0}, eng::Vec2{0.05f, -0.02f}, eng::Vec2{-1.2f, 0.4f}, eng::Vec2{4.0f, 3.0f}}) {
    // For example, a drag of (0.05, -0.02) gives (4, -1.6), while (4, 3) gives (320, 240), a speed
    // of 400. The zero drag covers a die let go with no sideways speed.
    eng::Vec2 v = drag * 80.0f;  // the flick of a steady drag of `drag` a frame; the last is far above the cap
    throws.push_back({{v.x, v.y, 3.0f}, RandomSpin(-70, 69)});
  }
  for (const Throw& t : throws) {
    // Every throw starts from the middle, but the rotation carries over from the previous one.
    die->transform().SetPosition({0, 0, 0});
    ThrowDie(*parts.body, *parts.collider, t.v, t.spin);
    // ThrowDie must leave the collider solid and on the rolling layer.
    EXPECT_EQ(parts.collider->layer(), "rollingDice");
    EXPECT_FALSE(parts.collider->isTrigger());
    float took = Settle();
    ASSERT_GT(took, 0) << "did not settle: v " << t.v.x << "," << t.v.y;
    eng::Vec3 p = die->transform().position();
    EXPECT_LT(std::abs(p.x), 9.6f);
    EXPECT_LT(std::abs(p.y), 5.4f);
    // A die lying flat on the table has its centre at z 0; one resting on an edge or corner would
    // sit at a negative z.
    EXPECT_NEAR(p.z, 0, 0.02f);
    ExpectUpFaceTowardCamera();
    RestDie(*parts.body, *parts.collider);
  }
}

TEST_F(DieOnTable, IdleTurningLeavesThePlaceAndFacesGoAround) {
  eng::Quat before = die->transform().rotation();
  for (int i = 0; i < 60; ++i) IdleTurn(die->transform(), 1 / 60.0f);
  eng::Quat after = die->transform().rotation();
  // 45 degrees about (1, 1, 0) in one second.
  eng::Quat expected = eng::Quat::AngleAxis(45, {1, 1, 0}) * before;
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(after.w * expected.w + after.x * expected.x + after.y * expected.y + after.z * expected.z), 1,
              1e-4);
}

TEST_F(DieOnTable, ScreenshotOfASettledDieShowsItsUpFace) {
  ThrowDie(*parts.body, *parts.collider, {60, 20, 2}, RandomSpin(40, 59));
  ASSERT_GT(Settle(), 0);
  int up = UpFaceMarker(parts.checkPoints);
  eng::Vec3 at = die->transform().position();
  auto renderer = eng::Renderer::Offscreen(1280, 720);
  renderer->Draw(app->scene());
  ScratchFolder shotDir;
  ASSERT_TRUE(renderer->SaveScreenshot((shotDir / "settled.png").string()));
  // Sample the face's rim, away from its symbol: the face colour, lit.
  eng::Pixels px = renderer->ReadPixels();
  eng::Vec2 screen = eng::Camera::main().WorldToScreenPoint(eng::Vec2{at.x, at.y});
  auto c = px.At(static_cast<int>(screen.x), static_cast<int>(screen.y) + 14);
  static const int dominant[4] = {0, 0, 1, 2};  // red: r; yellow: r (and g); green: g; blue: b
  // Must list the same colours as the faces in SetUp, here as indices: 0 red, 1 yellow, 2 green, 3
  // blue.
  const std::vector<int> colours = {0, 1, 2, 3, 0, 2};
  int colour = colours[up];
  int channel = dominant[colour];
  // Blue is compared with red, the other colours with blue. Yellow is strong in both red and
  // green, so green would be no contrast for it.
  int other = channel == 2 ? 0 : 2;
  EXPECT_GT(c[channel], c[other] + 30) << "face " << up + 1 << " rgb " << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
}

}  // namespace
