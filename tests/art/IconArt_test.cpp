#include <gtest/gtest.h>

#include <cmath>

#include "ArtMeasure.h"
#include "game/art/Art.h"



TEST(IconArt, NodeBadgesReadApartInGrayscale) {
  // Each kind has its own shape, so even without colour no two badges look alike.
  for (int a = 0; a < Art::kNodeKinds; ++a)
    for (int b = a + 1; b < Art::kNodeKinds; ++b)
      EXPECT_GT(arttest::GrayDifference(Art::NodeIcon(a), Art::NodeIcon(b)), 0.04f) << a << " vs " << b;
}

TEST(IconArt, BadgeShapesDifferInOutline) {
  // Silhouettes alone (alpha) differ between the round enemy badge and the others.
  auto alphaDifference = [](const eng::Sprite& x, const eng::Sprite& y) {
    double sum = 0;
    for (int j = 0; j < x->height(); ++j)
      for (int i = 0; i < x->width(); ++i) sum += std::fabs(arttest::At(x, i, j).a - arttest::At(y, i, j).a);
    return sum / (x->width() * x->height());
  };
  for (int k : {1, 2, 3, 4, 5, 7}) EXPECT_GT(alphaDifference(Art::NodeIcon(0), Art::NodeIcon(k)), 0.02) << k;
}

TEST(IconArt, EliteBadgeIsTheBiggestAndNoneTheSmallest) {
  float elite = arttest::Measure(Art::NodeIcon(5)).coverage;
  float none = arttest::Measure(Art::NodeIcon(8)).coverage;
  for (int k = 0; k < Art::kNodeKinds; ++k) {
    float c = arttest::Measure(Art::NodeIcon(k)).coverage;
    if (k != 5) { EXPECT_GT(elite, c) << k; }
    if (k != 8) { EXPECT_GT(c, none * 5) << k; }
  }
}

TEST(IconArt, UnknownKindsGiveTheNoneBadge) {
  EXPECT_EQ(Art::NodeIcon(-1), Art::NodeIcon(8));
  EXPECT_EQ(Art::NodeIcon(9), Art::NodeIcon(8));
}
