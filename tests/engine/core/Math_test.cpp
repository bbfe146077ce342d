/*
 * Checks rotations built from Euler angles and the bounds and repeatability of the random
 * generator, whose seeds are fixed so that a failure repeats.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

TEST(Euler, AppliesZThenXThenY) {
  // A quarter turn about z sends x to y; then a quarter turn about x sends y to z.
  eng::Vec3 v = eng::Quat::Euler(90, 0, 90).Rotate({1, 0, 0});
  EXPECT_NEAR(v.x, 0, 1e-5);
  EXPECT_NEAR(v.y, 0, 1e-5);
  EXPECT_NEAR(v.z, 1, 1e-5);
}

// Different angles can give one rotation: with x at 90 degrees, y and z turn about the same line.
// So the test compares what the rotations do to the three axes, not the angles.
TEST(Euler, AnglesRoundTripIncludingGimbalRows) {
  const eng::Vec3 rows[] = {{0, 0, 270}, {0, 90, -180}, {0, 90, -90}, {180, 90, 90},
                            {90, 180, 90}, {0, -180, 270}, {33, 47, 12}, {-70, 10, 200}};
  for (eng::Vec3 e : rows) {
    eng::Quat q = eng::Quat::Euler(e);
    eng::Quat back = eng::Quat::Euler(q.EulerAngles());
    // Same rotation (q and -q are equal rotations).
    for (eng::Vec3 axis : {eng::Vec3{1, 0, 0}, eng::Vec3{0, 1, 0}, eng::Vec3{0, 0, 1}}) {
      eng::Vec3 a = q.Rotate(axis), b = back.Rotate(axis);
      EXPECT_NEAR(a.x, b.x, 1e-4) << e.x << "," << e.y << "," << e.z;
      EXPECT_NEAR(a.y, b.y, 1e-4);
      EXPECT_NEAR(a.z, b.z, 1e-4);
    }
  }
}

TEST(Random, IntRangesStayInsideBounds) {
  eng::Rng rng(7);
  struct Case { int a, b; } cases[] = {{0, 1}, {5, 6}, {-75, 75}, {-75, -51}, {40, 60}, {-3, -2}};
  for (auto c : cases) {
    // Both start at values no draw may give, so the checks below pass only if the draws reached
    // both ends: for {5, 6}, lo starts at 6 and hi at 4, and both must end at 5.
    int lo = c.b, hi = c.a - 1;
    for (int i = 0; i < 5000; ++i) {
      int v = rng.Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, c.a);
    EXPECT_EQ(hi, c.b - 1);
  }
  EXPECT_EQ(rng.Range(4, 4), 4) << "an empty range gives its start";
}

TEST(Random, RealRangesAreInclusiveAndSeedsReplay) {
  eng::Rng a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    float x = a.Range(-1.0f, 1.0f);
    ASSERT_GE(x, -1.0f);
    ASSERT_LE(x, 1.0f);
    ASSERT_EQ(x, b.Range(-1.0f, 1.0f));
    // Each generator draws once per round to stay in step. One difference in 1000 draws is enough
    // for seed 43.
    differs |= x != c.Range(-1.0f, 1.0f);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
