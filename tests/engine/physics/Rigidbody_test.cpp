/*
 * Checks what a Rigidbody promises to code that throws dice: speeds are capped, a velocity given
 * early is kept until there is a body to use it, and a resting die sleeps until it is thrown
 * again. Velocities are set through the component and read back either at once or after some
 * frames, on a body that exists only once the object has a collider and a frame has run.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/DiceTable.h"

namespace {

using eng::Vec3;
using physics_test::DiceTable;

constexpr float kCap = eng::PhysicsWorld::kMaxThrowSpeed;
constexpr float kSpinCap = eng::PhysicsWorld::kMaxAngularSpeed;

struct ClampCase {
  const char* name;
  bool spin;
  Vec3 in, out;
  friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
};

class Clamping : public ::testing::TestWithParam<ClampCase> {};

// The same clamp whether the body exists yet or not.
TEST_P(Clamping, SpeedsAboveTheCapsAreCutKeepingTheirDirection) {
  const ClampCase& c = GetParam();
  // One frame is what builds the body. Without it the component itself holds the velocity, and has
  // to clamp it in the same way.
  for (bool built : {false, true}) {
    SCOPED_TRACE(built ? "body built" : "before the body");
    DiceTable t;
    auto& rb = *t.Die({0, 0, -3}).GetComponent<eng::Rigidbody>();
    rb.useGravity = false;
    if (built) t.Frames(1);
    c.spin ? rb.SetAngularVelocity(c.in) : rb.SetVelocity(c.in);
    // Read back with no frame in between, so the setter must clamp, not the next step.
    Vec3 got = c.spin ? rb.angularVelocity() : rb.velocity();
    EXPECT_NEAR(got.x, c.out.x, 1e-3f);
    EXPECT_NEAR(got.y, c.out.y, 1e-3f);
    EXPECT_NEAR(got.z, c.out.z, 1e-3f);
  }
}

// Planar speed and depth are capped separately: (300, -400) has length 500 and is cut to 0.6 and
// -0.8 of the cap, while z stays 2. Spin is capped by its whole length: (-120, 0, 160) has length
// 200 and keeps the same 0.6 and 0.8 split. The spin (70, -70, 70), about 121 long, must pass
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Caps, Clamping,
    ::testing::Values(ClampCase{"fastestRandomThrow", false, {74, -75, 2}, {74, -75, 2}},
                      ClampCase{"flickAtTheCap", false, {0, -kCap, 3}, {0, -kCap, 3}},
                      ClampCase{"flickAlongX", false, {400, 0, 3}, {kCap, 0, 3}},
                      ClampCase{"flickDiagonal", false, {300, -400, 2}, {kCap * 0.6f, -kCap * 0.8f, 2}},
                      ClampCase{"depth", false, {0, 0, -500}, {0, 0, -kCap}},
                      ClampCase{"fastestRandomSpin", true, {70, -70, 70}, {70, -70, 70}},
                      ClampCase{"spinAboveCap", true, {0, 300, 0}, {0, kSpinCap, 0}},
                      ClampCase{"spinDiagonal", true, {-120, 0, 160}, {-kSpinCap * 0.6f, 0, kSpinCap * 0.8f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, SpinStaysUnderTheCapWhileFlickedDiceHitWallsAndTable) {
  // Dice meeting a wall or the table edge-first at these speeds pick up twice the cap and more.
  float fastest = 0;
  // Eight directions 0.8 rad apart, from 0 to 5.6, go nearly once round the table, and the
  // starting turn differs too, so dice meet the walls at varied angles.
  for (int i = 0; i < 8; ++i) {
    DiceTable t;
    float a = 0.8f * i;
    auto& rb = *t.Die({0, 0, -1}, eng::Quat::Euler(40.0f * i, 25.0f * i, 10.0f * i)).GetComponent<eng::Rigidbody>();
    rb.SetVelocity({kCap * std::cos(a), kCap * std::sin(a), 2.5f});
    rb.SetAngularVelocity({-50, 49, 57});
    for (int f = 0; f < 240; ++f) {
      t.scene->Frame(1 / 120.f, 1 / 120.f);  // see every step
      fastest = std::fmax(fastest, rb.angularVelocity().Length());
    }
  }
  // The small factor allows for float rounding in the length.
  EXPECT_LE(fastest, kSpinCap * 1.0001f);
}

TEST(Rigidbody, VelocitySetBeforeTheBodyExistsIsKeptUntilItDoes) {
  DiceTable t;
  auto& o = t.scene->CreateObject("late");
  o.transform().SetPosition({0, 0, -3});
  auto& rb = o.AddComponent<eng::Rigidbody>();
  rb.useGravity = false;
  rb.linearDamping = 0;
  rb.SetVelocity({6, 0, 0});
  rb.SetAngularVelocity({0, 0, 2});
  t.Frames(30);  // no collider yet: nothing moves, nothing is lost
  EXPECT_EQ(o.transform().position(), Vec3(0, 0, -3));
  EXPECT_EQ(rb.velocity(), Vec3(6, 0, 0));
  o.AddComponent<eng::BoxCollider>().SetSize({0.8f, 0.8f, 0.8f});
  t.Frames(60);
  EXPECT_NEAR(o.transform().position().x, 6, 1e-3f);
  // One second with a body gives 2 x 0.5 = 1. Had the 30 frames without a collider been damped as
  // well, it would be about 0.71.
  EXPECT_NEAR(rb.angularVelocity().z, 2 * std::pow(0.5f, 1.0f), 0.01f) << "angular damping halves it each second";
}

TEST(Rigidbody, SleepsAtRestAndWakesWhenThrownAgain) {
  DiceTable t;
  auto& rb = *t.Die({0, 0, -1}).GetComponent<eng::Rigidbody>();
  // A new die counts as awake even before the first frame.
  EXPECT_FALSE(rb.IsSleeping());
  t.Seconds(2);
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_EQ(rb.velocity(), Vec3());
  EXPECT_EQ(rb.angularVelocity(), Vec3());
  // Setting a velocity must wake the die at once, before a frame runs. That frame then moves it
  // about 20 / 60 = 0.33, so 0.1 leaves room for losses on the table.
  rb.SetVelocity({0, 20, 2});
  EXPECT_FALSE(rb.IsSleeping());
  t.Frames(1);
  EXPECT_GT(rb.gameObject().transform().position().y, 0.1f);
}

}  // namespace
