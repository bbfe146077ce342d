/*
 * Checks the easing functions in three ways: against fixed sample points, at and beyond the ends
 * of the 0 to 1 range, and by overall shape. The shape and end checks walk EaseTable(), so a curve
 * added there is tested without edits here, while the sample points must be extended by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace {

using eng::Ease;

// OutCubic at t = 0.2, for example, expects 1 - 0.8^3 = 0.488.
struct EasePoint {
  Ease ease;
  float t, expected;
};

// Values worked out by hand from each curve's formula.
const EasePoint kPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},    {Ease::Linear, 0.5f, 0.5f},
    {Ease::OutQuad, 0.5f, 0.75f},    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::OutCubic, 0.5f, 0.875f},  {Ease::OutCubic, 0.2f, 0.488f},
    {Ease::OutQuint, 0.5f, 0.96875f},{Ease::OutQuint, 0.1f, 0.40951f},
    {Ease::OutCirc, 0.5f, 0.8660254f},{Ease::OutCirc, 0.1f, 0.4358899f},
    {Ease::OutBack, 0.5f, 1.0876975f},{Ease::OutBack, 0.2f, 0.7058022f},
};

TEST(Ease, CurvesPassThroughTheirPoints) {
  for (const auto& p : kPoints)
    EXPECT_NEAR(eng::Evaluate(p.ease, p.t), p.expected, 1e-5f) << eng::EaseName(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
  for (const auto& e : eng::EaseTable()) {
    // Evaluate must hit the ends exactly, while the raw curve below gets a 1e-6 rounding
    // allowance.
    EXPECT_EQ(eng::Evaluate(e.ease, 0), 0.0f) << e.name;
    EXPECT_EQ(eng::Evaluate(e.ease, 1), 1.0f) << e.name;
    EXPECT_EQ(eng::Evaluate(e.ease, -0.5f), 0.0f) << e.name;
    EXPECT_EQ(eng::Evaluate(e.ease, 7), 1.0f) << e.name;
    // The raw curve meets the clamped ends, so a tween does not jump on its last frame.
    EXPECT_NEAR(e.curve(1.0f), 1.0f, 1e-6f) << e.name;
    EXPECT_NEAR(e.curve(0.0f), 0.0f, 1e-6f) << e.name;
  }
}

TEST(Ease, OutCurvesRiseFasterThanLinearAndOnlyOutBackOvershoots) {
  for (const auto& e : eng::EaseTable()) {
    if (e.ease == Ease::Linear) continue;
    float peak = 0;
    // The ends are left out because every curve equals t there and the strict comparison would
    // fail.
    for (int i = 1; i < 100; ++i) {
      float t = static_cast<float>(i) / 100;
      EXPECT_GT(eng::Evaluate(e.ease, t), t) << e.name << " at " << t;
      peak = std::max(peak, eng::Evaluate(e.ease, t));
    }
    // OutBack is only 1.0877 at t = 0.5, so passing 1.09 depends on sampling the whole range.
    if (e.ease == Ease::OutBack)
      EXPECT_GT(peak, 1.09f);
    else
      EXPECT_LE(peak, 1.0f) << e.name;
  }
}

TEST(Ease, NamesRoundTripAndTheDefaultIsOutQuad) {
  for (const auto& e : eng::EaseTable()) EXPECT_EQ(eng::EaseFromName(e.name), e.ease);
  // An unknown name gives an empty result, not the default ease.
  EXPECT_FALSE(eng::EaseFromName("outElastic").has_value());
  EXPECT_EQ(eng::kDefaultEase, Ease::OutQuad);
}

}  // namespace
