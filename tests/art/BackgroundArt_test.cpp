/*
 * Reads the backdrops pixel by pixel to hold them to limits on opacity, brightness and saturation,
 * compares them in pairs, and checks which one each map index selects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ArtMeasure.h"
#include "game/art/Art.h"



TEST(BackgroundArt, BackgroundsAreMutedAndOpaque) {
  for (int b = 0; b < Art::kBackdrops; ++b) {
    SCOPED_TRACE(b);
    eng::Sprite s = Art::Background(static_cast<Art::Backdrop>(b));
    ASSERT_TRUE(s);
    double gray = 0, saturation = 0;
    float brightest = 0;
    int n = 0;
    // A step of 3 both ways samples about one pixel in nine.
    for (int y = 0; y < s->height(); y += 3)
      for (int x = 0; x < s->width(); x += 3) {
        arttest::Px p = arttest::At(s, x, y);
        // With full alpha, GrayOver is the plain brightness, so no gray ground is mixed into the
        // sums below.
        ASSERT_EQ(p.a, 1.0f);
        float g = arttest::GrayOver(p);
        gray += g;
        brightest = std::max(brightest, g);
        saturation += arttest::Saturation(p);
        ++n;
      }
    // Dim and quiet enough that white text and bright icons stand out on any of them.
    EXPECT_LT(gray / n, 0.62);
    // A small bright spot would vanish in the mean, so the peak has its own limit.
    EXPECT_LT(brightest, 0.85f);
    EXPECT_LT(saturation / n, 0.55);
  }
}

TEST(BackgroundArt, BackgroundsDifferFromEachOther) {
  for (int a = 0; a < Art::kBackdrops; ++a)
    for (int b = a + 1; b < Art::kBackdrops; ++b)
      EXPECT_GT(arttest::ColourDifference(Art::Background(static_cast<Art::Backdrop>(a)),
                                          Art::Background(static_cast<Art::Backdrop>(b))),
                0.03f)
          << a << " vs " << b;
}

TEST(BackgroundArt, MapBackgroundsCycleThroughTheThreeMaps) {
  EXPECT_EQ(Art::MapBackground(0), Art::Background(Art::Backdrop::Meadow));
  EXPECT_EQ(Art::MapBackground(1), Art::Background(Art::Backdrop::Desert));
  EXPECT_EQ(Art::MapBackground(2), Art::Background(Art::Backdrop::Night));
  // The index wraps in both directions: 3 returns to 0, and -1 gives 2, where a bare % in C++
  // would give -1.
  EXPECT_EQ(Art::MapBackground(3), Art::MapBackground(0));
  EXPECT_EQ(Art::MapBackground(-1), Art::MapBackground(2));
}
