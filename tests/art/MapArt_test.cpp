/*
 * Checks the pictures drawn on the map: road markers, level numbers and the two compass parts.
 * Markers and numbers are compared in pairs in grayscale, while the compass tests look for red in
 * the half that points north and for a needle balanced about its centre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "ArtMeasure.h"
#include "game/art/Art.h"



TEST(MapArt, RoadMarkersReadApartInGrayscale) {
  for (int a = 0; a < Art::kDieColours; ++a)
    for (int b = a + 1; b < Art::kDieColours; ++b)
      EXPECT_GT(arttest::GrayDifference(Art::RoadMarker(a), Art::RoadMarker(b)), 0.04f) << a << " vs " << b;
}

TEST(MapArt, LevelNumbersAreTallDistinctAndTakeAnyNumber) {
  for (int n = 1; n <= 9; ++n) {
    eng::Sprite s = Art::LevelNumber(n);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->worldSize().y, Art::kLevelHeight, 0.01f) << n;
    EXPECT_GT(s->worldSize().x, 0.4f) << n;
    // Light figure in a dark rim: both must be there for it to read on light and dark maps.
    arttest::Stats st = arttest::Measure(s);
    EXPECT_GT(st.grayStdDev, 0.2f) << n;
  }
  for (int a = 1; a <= 9; ++a)
    for (int b = a + 1; b <= 9; ++b) {
      eng::Sprite x = Art::LevelNumber(a), y = Art::LevelNumber(b);
      // GrayDifference walks both pictures with the size of the first, so it may only be given
      // equal sizes. Numbers of different size already count as distinct.
      if (x->width() == y->width() && x->height() == y->height()) {
        EXPECT_GT(arttest::GrayDifference(x, y), 0.03f) << a << " vs " << b;
      }
    }
  EXPECT_GT(Art::LevelNumber(12)->worldSize().x, Art::LevelNumber(2)->worldSize().x * 1.5f);
  // Negative numbers share the picture of 0.
  EXPECT_EQ(Art::LevelNumber(-5), Art::LevelNumber(0));
}

TEST(MapArt, NeedlePointsUpAndTurnsAboutItsCentre) {
  eng::Sprite s = Art::CompassNeedle();
  int w = s->width(), h = s->height();
  EXPECT_GT(h, 4 * w);
  // top and bottom start inside out and close in on the first and last inked rows. With h = 170
  // and ink in rows 5 to 164, both margins are 5.
  int redTop = 0, redBottom = 0, top = h, bottom = -1;
  float asymmetry = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      arttest::Px p = arttest::At(s, x, y);
      if (p.a > 0.5f) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
      // Red must exceed 1.8 times green: 0.8 against 0.4 counts (0.72), against 0.5 does not
      // (0.9).
      bool red = p.a > 0.5f && p.r > 0.5f && p.r > p.g * 1.8f;
      (y < h / 2 ? redTop : redBottom) += red;
      // Compares each pixel's alpha with its mirror image across the vertical middle line.
      asymmetry += std::fabs(p.a - arttest::At(s, w - 1 - x, y).a);
    }
  EXPECT_GT(redTop, 200);
  EXPECT_EQ(redBottom, 0);
  // The ink is centred both ways, so turning the picture about its centre turns the needle
  // about its pin.
  EXPECT_LE(std::abs(top - (h - 1 - bottom)), 1);
  EXPECT_LT(asymmetry / (w * h), 0.01f);
  EXPECT_GT(arttest::At(s, w / 2, h / 2).a, 0.99f);
}

TEST(MapArt, CompassRoseMarksNorthInRed) {
  eng::Sprite s = Art::CompassRose();
  // Two narrow strips, mirrored above and below the centre, so only the colouring of the points
  // differs.
  arttest::Stats north = arttest::Measure(s, 0.46f, 0.2f, 0.54f, 0.45f);
  arttest::Stats south = arttest::Measure(s, 0.46f, 0.55f, 0.54f, 0.8f);
  EXPECT_GT(north.meanColour.r, north.meanColour.b + 0.2f);
  EXPECT_LT(south.meanColour.r, south.meanColour.b + 0.1f);
}
