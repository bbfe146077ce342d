#include "game/dice/DieSettle.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTable.h"
#include "engine/physics/Rigidbody.h"
#include "game/dice/DieTemplate.h"
#include "game/dice/DieThrow.h"

namespace {

using eng::Quat;
using eng::Vec3;

// The table and bare dice of the game's size: the rule needs nothing but their bodies.
struct Table {
  std::unique_ptr<eng::Scene> scene = std::make_unique<eng::Scene>("settle test");
  Table() { eng::PhysicsTable::Place(*scene); }
  eng::Rigidbody& Die(Vec3 at, Quat rotation = Quat::Identity()) {
    auto& o = scene->CreateObject("die");
    o.transform().SetPosition(at);
    o.transform().SetRotation(rotation);
    o.AddComponent<eng::BoxCollider>().SetSize({kDieSize, kDieSize, kDieSize});
    return o.AddComponent<eng::Rigidbody>();
  }
  // A low block, 0.3 high, standing on `z` (the table's surface unless said): a die that lands
  // half on it comes to rest cocked.
  void Block(Vec3 at, float z = kDieSize / 2) {
    auto& o = scene->CreateObject("block");
    o.transform().SetPosition({at.x, at.y, z - 0.15f});
    o.AddComponent<eng::BoxCollider>().SetSize({0.3f, 2, 0.3f});
  }
};

float Tilt(const eng::Rigidbody& body) { return DieTilt(body.transform().rotation()); }

struct RateCase {
  int fps;
  friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.fps << " fps"; }
};

class Rates : public ::testing::TestWithParam<RateCase> {};

// Calm as the rule means it: on its face, lying on the table, and too slow to tip over an edge.
bool CalmOnTheTable(const eng::Rigidbody& die) {
  return Tilt(die) <= DieSettle::kCalmFlatDegrees && std::fabs(die.transform().position().z) < 0.02f * kDieSize &&
         TipShare(die) < DieSettle::kCalmShare;
}

TEST_P(Rates, ADroppedDieIsReadOnceItHasLainCalmForTheStillTimeAndIsThenHeldStill) {
  Table t;
  eng::Rigidbody& die = t.Die({0, 0, -0.6f});
  DieSettle settle;
  const float dt = 1.0f / static_cast<float>(GetParam().fps);
  double time = 0, calmFrom = -1, readAt = -1;
  for (int f = 0; f < 5 * GetParam().fps && readAt < 0; ++f) {
    t.scene->Frame(dt, dt);
    time += dt;
    if (!CalmOnTheTable(die)) calmFrom = -1;
    else if (calmFrom < 0) calmFrom = time - dt;  // the first calm frame counts as a frame of calm
    if (settle.Update(die, dt)) readAt = time;
  }
  ASSERT_GT(readAt, 0);
  EXPECT_GE(readAt - calmFrom, DieSettle::kStillSeconds - 1e-4);
  EXPECT_LT(readAt - calmFrom, DieSettle::kStillSeconds + dt);
  EXPECT_EQ(settle.nudges(), 0);
  EXPECT_EQ(die.velocity().Length(), 0.0f);
  EXPECT_EQ(die.angularVelocity().Length(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Settle, Rates, ::testing::Values(RateCase{30}, RateCase{60}, RateCase{144}, RateCase{300}),
                         [](const auto& info) { return std::to_string(info.param.fps) + "fps"; });

// The face looking at the camera: the local axis (1..3, negative for its opposite face) whose
// world direction is nearest -z.
int UpFace(const eng::Rigidbody& die) {
  int face = 0;
  float best = 2;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a) {
    const float z = die.transform().rotation().Rotate(axes[a]).z;
    if (z < best) best = z, face = a + 1;
    if (-z < best) best = -z, face = -(a + 1);
  }
  return face;
}

// A die lying flat on the table, set moving or rolling over one edge.
struct MotionCase {
  const char* name;
  Vec3 velocity, spin;
  bool tips;  // left alone it comes to rest on another face
  bool block = false;  // a low block lies across its way, 1.5 ahead
  friend void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }
};

struct Followed {
  int startFace = 0, endFace = 0;
  float shareAtRead = -1;
  int faceAtRead = 0;
  float tiltAtRead = 0;
  float secondsAtRead = -1;
};

Followed Follow(const MotionCase& c, bool withRule) {
  Table t;
  if (c.block) t.Block({1.5f, 0, 0});
  eng::Rigidbody& die = t.Die({0, 0, 0});
  die.SetVelocity(c.velocity);
  die.SetAngularVelocity(c.spin);
  DieSettle settle;
  eng::Rng rng(9);
  Followed out;
  out.startFace = UpFace(die);
  const float dt = 1 / 60.0f;
  for (int f = 1; f <= 5 * 60 && out.secondsAtRead < 0; ++f) {
    const float share = TipShare(die);  // what it had going into the frame the rule reads it in
    t.scene->Frame(dt, dt);
    if (withRule && settle.Update(die, dt, rng)) {
      out.shareAtRead = std::max(share, TipShare(die));
      out.faceAtRead = UpFace(die);
      out.tiltAtRead = Tilt(die);
      out.secondsAtRead = static_cast<float>(f) * dt;
    }
  }
  out.endFace = UpFace(die);
  return out;
}

class Motions : public ::testing::TestWithParam<MotionCase> {};

// Read early but never wrong: a die still sliding or turning is read once what motion it has
// left cannot carry it over an edge, and the face read is the face it would have come to rest on.
TEST_P(Motions, ADieIsReadOnlyOnceItCanNoLongerTipAndShowsTheFaceItWouldRestOn) {
  const MotionCase& c = GetParam();
  const Followed alone = Follow(c, /*withRule=*/false);
  ASSERT_EQ(alone.endFace != alone.startFace, c.tips) << "the fixture must tip over exactly when the case says";
  const Followed ruled = Follow(c, /*withRule=*/true);
  ASSERT_GT(ruled.secondsAtRead, 0);
  EXPECT_EQ(ruled.faceAtRead, alone.endFace);
  EXPECT_LT(ruled.shareAtRead, DieSettle::kCalmShare * 1.2f);
  EXPECT_EQ(ruled.endFace, ruled.faceAtRead) << "held still once read";
  EXPECT_LE(ruled.tiltAtRead, DieSettle::kCalmFlatDegrees) << "held still, it shows no lean";
}

INSTANTIATE_TEST_SUITE_P(Settle, Motions,
                         ::testing::Values(MotionCase{"SlidingSlowly", {1.0f, 0.5f, 0}, {}, false},
                                           MotionCase{"SlidingFastIntoAWall", {6, 0, 0}, {}, false},
                                           MotionCase{"TurningFlat", {}, {0, 0, 4}, false},
                                           MotionCase{"RockingOnAnEdge", {}, {3, 0, 0}, false},
                                           MotionCase{"RollingOverAnEdge", {0, 1.5f, 0}, {12, 0, 0}, true},
                                           // flat and fast on the table until the block trips it
                                           MotionCase{"TrippedByABlock", {12, 0, 0}, {}, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A die sliding flat on its face can only tip by striking something. Dice that leave the table
// once read are read while they still slide fast when the slide ends short of every wall, one
// with a wall in reach only once it has slowed enough to stop short of it; every other family
// waits until the die can no longer tip whatever it meets.
TEST(Settle, AFlatDieSlidingClearOfTheWallsIsReadOnItsWayOnlyWhereTheFamilyAllowsIt) {
  struct Read {
    float seconds = -1, share = -1;
  };
  auto slide = [](float x, float speed, DieSettle::Slide rule) {
    Table t;
    eng::Rigidbody& die = t.Die({x, 0, 0});
    t.scene->Frame(1 / 60.0f, 1 / 60.0f);  // the body exists and lies on the table
    die.SetVelocity({speed, 0, 0});
    DieSettle settle(kRestSpin, rule);
    Read r;
    for (int f = 1; f <= 3 * 60 && r.seconds < 0; ++f) {
      const float share = TipShare(die);
      t.scene->Frame(1 / 60.0f, 1 / 60.0f);
      if (settle.Update(die, 1 / 60.0f)) r = {static_cast<float>(f) / 60, share};
    }
    return r;
  };
  using enum DieSettle::Slide;
  for (float way : {1.0f, -1.0f}) {
    const Read open = slide(0, 5 * way, ReadOnTheWay), toAWall = slide(7.5f * way, 5 * way, ReadOnTheWay);
    const Read waited = slide(0, 5 * way, WaitForTheStop);
    ASSERT_GT(open.seconds, 0);
    ASSERT_GT(toAWall.seconds, 0);
    ASSERT_GT(waited.seconds, 0);
    EXPECT_GT(open.share, 2 * DieSettle::kCalmShare) << "read while it still slid fast";
    EXPECT_GT(toAWall.seconds, open.seconds + 0.2f) << "the wall was in reach";
    EXPECT_LT(waited.share, DieSettle::kCalmShare * 1.2f) << "a die that lies where it stops is read once it cannot tip";
    EXPECT_GT(waited.seconds, open.seconds + 0.2f);
  }
}

struct Outcome {
  bool read = false;
  float seconds = 0;
  float tiltWhenRead = 0;
  int nudges = 0;
  float steepestWhileSettled = 0;
  std::array<uint32_t, 7> pose{};
};

// A die dropped tilted, half over the block, followed by the rule for up to `limit` seconds.
Outcome DropOnTheBlock(uint64_t seed, bool withRule, float maxSpin = kRestSpin, float limit = 6) {
  Table t;
  t.Block({0.55f, 0, 0});
  eng::Rigidbody& die = t.Die({0, 0, -0.4f}, Quat::Euler(0, 15, 0));
  die.restitution = 0.4f;  // a dull die, so it stays propped on the block rather than bouncing off
  DieSettle settle(maxSpin);
  eng::Rng rng(seed);
  Outcome run;
  const float dt = 1 / 60.0f;
  for (int f = 1; f <= static_cast<int>(limit * 60) && !run.read; ++f) {
    t.scene->Frame(dt, dt);
    if (!withRule) continue;
    if (settle.Update(die, dt, rng)) {
      run.read = true;
      run.seconds = static_cast<float>(f) * dt;
      run.tiltWhenRead = Tilt(die);
    }
  }
  run.nudges = settle.nudges();
  Vec3 p = die.transform().position();
  Quat q = die.transform().rotation();
  const float values[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
  for (int i = 0; i < 7; ++i) run.pose[static_cast<size_t>(i)] = std::bit_cast<uint32_t>(values[i]);
  if (!withRule) {
    run.read = IsSettled(die, kRestSpeed, maxSpin);
    run.tiltWhenRead = Tilt(die);
  }
  return run;
}

// Every family's spin allowance: the shared one and the enemy dice's looser one.
TEST(Settle, ACockedDieIsNudgedUntilItLiesFlatAndOnlyThenRead) {
  for (float maxSpin : {kRestSpin, 0.005f}) {
    SCOPED_TRACE(maxSpin);
    Outcome alone = DropOnTheBlock(1, /*withRule=*/false, maxSpin);
    ASSERT_TRUE(alone.read) << "the rest test alone takes the cocked die";
    ASSERT_GT(alone.tiltWhenRead, 15.0f) << "the fixture must leave the die cocked";

    Outcome ruled = DropOnTheBlock(1, /*withRule=*/true, maxSpin);
    ASSERT_TRUE(ruled.read);
    EXPECT_GE(ruled.nudges, 1);
    EXPECT_LE(ruled.tiltWhenRead, DieSettle::kFlatDegrees);
    EXPECT_LT(ruled.seconds, 5.0f);
  }
}

struct OnADieCase {
  const char* name;
  float x;     // of the die below
  float side;  // where the block stands on it: +1 right, -1 left
  float off;   // the way the cocked die must leave: its low side, unless a wall is there
  friend void PrintTo(const OnADieCase& c, std::ostream* os) { *os << c.name; }
};

class OnADie : public ::testing::TestWithParam<OnADieCase> {};

// Cocked on top of another die (half on it, half on a block standing on it), a die is slid
// down off that die, and read where it lies flat on the table.
TEST_P(OnADie, ACockedDieIsNudgedDownOffItOntoTheTable) {
  const OnADieCase& c = GetParam();
  Table t;
  t.Die({c.x, 0, 0});  // flat on the table, its top at z -0.4
  t.Block({c.x + 0.45f * c.side, 0, 0}, -kDieSize / 2);
  eng::Rigidbody& die = t.Die({c.x, 0, -kDieSize - 0.05f}, Quat::Euler(0, 15 * c.side, 0));
  die.restitution = 0.4f;
  DieSettle settle;
  eng::Rng rng(5);
  const float dt = 1 / 60.0f;
  float cockedOnTop = 0;
  bool read = false;
  for (int f = 1; f <= 6 * 60 && !read; ++f) {
    t.scene->Frame(dt, dt);
    if (settle.nudges() == 0 && Tilt(die) > DieSettle::kFlatDegrees) cockedOnTop = die.transform().position().z;
    read = settle.Update(die, dt, rng);
  }
  ASSERT_LT(cockedOnTop, -0.5f) << "the fixture must leave the die cocked on the other die";
  ASSERT_TRUE(read);
  EXPECT_GE(settle.nudges(), 1);
  EXPECT_LE(Tilt(die), DieSettle::kFlatDegrees);
  EXPECT_NEAR(die.transform().position().z, 0, 0.02f) << "read on the table, not on the die";
  EXPECT_GT((die.transform().position().x - c.x) * c.off, 0.5f) << "left the die below the wrong way";
}

INSTANTIATE_TEST_SUITE_P(Settle, OnADie,
                         ::testing::Values(OnADieCase{"InTheField", 0, 1, -1},
                                           // its low side against the right wall: off the other way
                                           OnADieCase{"AtAWall", 9.6f - kDieSize / 2 - 0.05f, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A die stood on one corner and spun about the vertical like a top: the single point it stands
// on has no grip about the vertical, so alone it spins on; the rule slows that turn the way a
// corner on the felt would. A die spinning flat on a face is left to the physics.
struct SpinResult {
  float spinAfter;  // about the vertical, after half a second
  float riseAtEnd;  // of the centre above a flat die's, in edges
};

SpinResult Spin(bool onACorner, bool withRule) {
  Table t;
  // (1, 1, 1) turned onto the vertical: the die stands on its corner, centre 0.37 edge up.
  const Vec3 diagonal = Vec3{1, 1, 1} * (1 / std::sqrt(3.0f));
  const Vec3 axis = Vec3::Cross(diagonal, {0, 0, 1});
  const float angle = std::acos(diagonal.z) * eng::kRad2Deg;
  const Quat corner = Quat::AngleAxis(angle, axis * (1 / axis.Length()));
  const float rise = onACorner ? kDieSize * (std::sqrt(3.0f) - 1) / 2 : 0;
  eng::Rigidbody& die = t.Die({0, 0, -rise}, onACorner ? corner : Quat::Identity());
  die.SetAngularVelocity({0, 0, 20});
  DieSettle settle;
  eng::Rng rng(1);
  const float dt = 1 / 60.0f;
  for (int f = 0; f < 30; ++f) {
    t.scene->Frame(dt, dt);
    if (withRule) settle.Update(die, dt, rng);
  }
  return {std::fabs(die.angularVelocity().z), -die.transform().position().z / kDieSize};
}

TEST(Settle, ADieSpinningOnItsCornerLikeATopIsSlowedAndOneSpinningFlatIsNot) {
  const SpinResult top = Spin(/*onACorner=*/true, /*withRule=*/false);
  ASSERT_GT(top.riseAtEnd, 0.3f) << "the fixture's die must still stand on its corner";
  ASSERT_GT(top.spinAfter, 10.0f) << "alone it spins on";
  const SpinResult ruled = Spin(true, true);
  EXPECT_LT(ruled.spinAfter, top.spinAfter * 0.25f);

  const SpinResult flat = Spin(false, false), flatRuled = Spin(false, true);
  EXPECT_EQ(flatRuled.spinAfter, flat.spinAfter);
}

TEST(Settle, TheSameSeedNudgesTheSameWay) {
  Outcome a = DropOnTheBlock(42, true), b = DropOnTheBlock(42, true);
  EXPECT_EQ(a.nudges, b.nudges);
  EXPECT_EQ(a.seconds, b.seconds);
  EXPECT_EQ(a.pose, b.pose);
}

TEST(Settle, DiceThrownTogetherAreReadWhenTheLastOneRestsAndAStruckDieWaitsAgain) {
  Table t;
  eng::Rigidbody& target = t.Die({3, 0, -0.5f});
  eng::Rigidbody& thrown = t.Die({-7, 0, -0.5f});
  std::vector<DieSettle> settles(2);
  std::vector<eng::Rigidbody*> bodies{&target, &thrown};
  eng::Rng rng(3);
  const float dt = 1 / 60.0f;
  for (int f = 0; f < 60; ++f) {
    t.scene->Frame(dt, dt);
    AllSettled(settles, bodies, dt, rng);
  }
  ASSERT_TRUE(settles[0].settled() && settles[1].settled()) << "both dropped dice lie flat first";
  // The second is thrown straight at the first.
  settles[1] = {};
  ThrowDie(thrown, *thrown.GetComponent<eng::BoxCollider>(), {25, 0, 0}, {0, 0, 0});
  bool targetStruck = false, allRead = false;
  for (int f = 1; f <= 10 * 60 && !allRead; ++f) {
    t.scene->Frame(dt, dt);
    allRead = AllSettled(settles, bodies, dt, rng);
    targetStruck = targetStruck || !settles[0].settled();
  }
  ASSERT_TRUE(allRead);
  EXPECT_TRUE(targetStruck) << "the thrown die must knock the resting one for this test to mean anything";
  EXPECT_LE(Tilt(target), DieSettle::kFlatDegrees);
  EXPECT_LE(Tilt(thrown), DieSettle::kFlatDegrees);
  EXPECT_GT(target.transform().position().x, 3.2f) << "read where it was knocked to";
}

}  // namespace
