/*
 * Compares portraits with each other and with the palette: each must be distinct, bosses must read
 * as their colour, and indices out of range must share one fallback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ArtMeasure.h"
#include "game/art/Art.h"



TEST(PortraitArt, EveryPortraitIsItsOwn) {
  std::vector<eng::Sprite> all;
  for (int i = 0; i < Art::kPortraits; ++i) all.push_back(Art::Portrait(i));
  all.push_back(Art::Portrait(-1));
  for (size_t a = 0; a < all.size(); ++a)
    for (size_t b = a + 1; b < all.size(); ++b)
      EXPECT_GT(arttest::ColourDifference(all[a], all[b]), 0.03f) << a << " vs " << b;
}

TEST(PortraitArt, BossesAreTintedInTheirColour) {
  // 14..17 and 18..21 run red, blue, green, yellow.
  const int colours[4] = {0, 3, 2, 1};
  for (int i = Art::kBossFirst; i < Art::kPortraits; ++i) {
    // Boss colours repeat every four: kBossFirst + 5 gives 5 % 4 = 1, which is colour 3.
    int colour = colours[(i - Art::kBossFirst) % 4];
    arttest::Stats face = arttest::Measure(Art::Portrait(i), 0.3f, 0.3f, 0.7f, 0.7f);
    for (int other = 0; other < Art::kDieColours; ++other)
      if (other != colour) {
        // The mean need not match the colour exactly; it only has to be nearer to it than to the
        // others, which leaves room for shading and features.
        EXPECT_LT(arttest::ColourDistance(face.meanColour, Art::Colour(colour)),
                  arttest::ColourDistance(face.meanColour, Art::Colour(other)))
            << "boss " << i << " reads as colour " << other;
      }
  }
}

TEST(PortraitArt, SameColourBossesDifferBySize) {
  // Bosses four apart share a colour, so they are compared in grayscale, where only shape and
  // brightness can tell them apart.
  for (int k = 0; k < 4; ++k)
    EXPECT_GT(arttest::GrayDifference(Art::Portrait(Art::kBossFirst + k), Art::Portrait(Art::kBossFirst + 4 + k)), 0.05f);
}

TEST(PortraitArt, AnyIndexOutOfRangeGivesTheFallback) {
  eng::Sprite fallback = Art::Portrait(-1);
  ASSERT_TRUE(fallback);
  for (int i : {-1000, -1, Art::kPortraits, Art::kPortraits + 1, 1 << 30}) EXPECT_EQ(Art::Portrait(i), fallback) << i;
}
