#include "engine/physics/PhysicsTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/input/PointerRouter.h"
#include "engine/physics/DiceTable.h"

namespace {

using eng::Quat;
using eng::Vec3;
using physics_test::DiceTable;

struct ThrowCase {
  const char* name;
  Vec3 start;
  Vec3 velocity;
  Vec3 spin;
  friend void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }
};

class Throws : public ::testing::TestWithParam<ThrowCase> {};

// Every throw the game can make ends with the die lying flat on the table, inside the walls,
// and it never leaves the box on the way.
TEST_P(Throws, DieComesToRestFlatOnTheTableInsideTheWalls) {
  const ThrowCase& c = GetParam();
  DiceTable t;
  auto& die = t.Die(c.start, Quat::Euler(17, 29, 41));
  auto& rb = *die.GetComponent<eng::Rigidbody>();
  rb.SetVelocity(c.velocity);
  rb.SetAngularVelocity(c.spin);
  float rested = -1;
  for (int f = 1; f <= 600 && rested < 0; ++f) {
    t.Frames(1);
    Vec3 p = die.transform().position();
    ASSERT_LT(std::fabs(p.x), 9.6f) << "frame " << f;
    ASSERT_LT(std::fabs(p.y), 5.4f) << "frame " << f;
    ASSERT_GT(p.z, -6.0f) << "frame " << f;
    ASSERT_LT(p.z, 0.1f) << "frame " << f;  // pressed into the table a little on impact, never through
    if (physics_test::AtRest(rb)) rested = f * physics_test::kFrame;
  }
  ASSERT_GT(rested, 0) << "still moving after 10 s";
  EXPECT_LT(rested, 6.0f);
  // The rest test can pass for a moment while a die tips over an edge; let Bullet decide.
  t.Seconds(2);
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_NEAR(die.transform().position().z, 0, 0.01f);
  EXPECT_LT(physics_test::Tilt(die.transform().rotation()), 1.0f);
}

constexpr float kCap = eng::PhysicsWorld::kMaxThrowSpeed;
const float kDiag = kCap * std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    GameThrowsAndFlicks, Throws,
    ::testing::Values(
        // Random throws: (a, b, 2) with a in [50, 75), b in [-75, 75); spins up to 70 per axis.
        ThrowCase{"slowest", {-7, 0, -1}, {50, 0, 2}, {40, 40, 40}},
        ThrowCase{"fastUp", {-7, -3, -1}, {74, 74, 2}, {69, 69, 69}},
        ThrowCase{"fastDown", {-7, 3, -1}, {74, -75, 2}, {-70, 59, -40}},
        ThrowCase{"steep", {-8, 4, -1}, {50, -75, 2}, {-59, -59, 59}},
        ThrowCase{"spinAboutView", {-7, 0, -0.5f}, {60, 10, 2}, {0, 0, 70}},
        // Flicks: planar speed up to the cap, z 2 or 3, in every direction, from anywhere.
        ThrowCase{"flickRight", {0, 0, -1}, {kCap, 0, 3}, {0, 50, 0}},
        ThrowCase{"flickLeftFromWall", {-8.5f, 0, -1}, {-kCap, 0, 2}, {30, -30, 10}},
        ThrowCase{"flickIntoCorner", {7, 3.5f, -1}, {kDiag, kDiag, 3}, {60, 60, 60}},
        ThrowCase{"flickOtherCorner", {-7, -3.5f, -0.5f}, {-kDiag, -kDiag, 2}, {-70, 0, 70}},
        ThrowCase{"flickUpTheScreen", {2, -4.5f, -1}, {0, kCap, 3}, {70, -70, 70}},
        // A drag has no natural bound: far above the cap it is clamped to it.
        ThrowCase{"flickBeyondCap", {0, 0, -1}, {900, 300, 3}, {70, 70, 70}},
        // Dropped from near the lid with nothing but gravity.
        ThrowCase{"dropFromLid", {0, 0, -5.5f}, {0, 0, 0}, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsTable, RestingDieOfAnyEdgeHasItsCentreAtZeroInACustomField) {
  for (float edge : {0.5f, 0.8f, 1.5f}) {
    SCOPED_TRACE(edge);
    eng::PhysicsTableLayout l;
    l.dieSize = edge;
    l.min = {-3, -2};
    l.max = {5, 2};
    l.lidZ = -3;
    DiceTable t(true, l);
    auto& die = t.Box("die", {1, 0, -2}, {edge, edge, edge}, true, Quat::Euler(10, 20, 30));
    auto& rb = *die.GetComponent<eng::Rigidbody>();
    rb.SetVelocity({-kCap, 40, 3});
    rb.SetAngularVelocity({50, 50, 50});
    for (int f = 0; f < 600; ++f) {
      t.Frames(1);
      Vec3 p = die.transform().position();
      ASSERT_TRUE(p.x > -3 && p.x < 5 && p.y > -2 && p.y < 2 && p.z > -3) << "frame " << f;
    }
    EXPECT_TRUE(rb.IsSleeping());
    EXPECT_NEAR(die.transform().position().z, 0, 0.01f);
  }
}

TEST(PhysicsTable, PiecesTakeNoPointerPressesAndGoWithTheTable) {
  DiceTable t;
  EXPECT_EQ(eng::PointerRouter::HitTest(*t.scene, {0, 0}), nullptr);
  EXPECT_EQ(eng::PointerRouter::HitTest(*t.scene, {9.7f, 0}), nullptr);

  auto& die = t.Die({0, 0, -1});
  t.Seconds(2);
  EXPECT_NEAR(die.transform().position().z, 0, 0.01f);
  eng::GameObject& table = *t.scene->Find("PhysicsTable");
  EXPECT_EQ(eng::PhysicsTable::In(*t.scene), table.GetComponent<eng::PhysicsTable>());
  t.scene->Destroy(table);
  t.Seconds(1);
  EXPECT_GT(die.transform().position().z, 2.0f) << "the resting die should fall once the table is gone";
  EXPECT_EQ(eng::PhysicsTable::In(*t.scene), nullptr) << "a table gone is no longer the scene's";
}

TEST(PhysicsTable, SceneWithoutATableHasNone) {
  DiceTable t(false);
  t.Die({0, 0, -1});
  t.Frames(2);
  EXPECT_EQ(eng::PhysicsTable::In(*t.scene), nullptr);
}

}  // namespace
