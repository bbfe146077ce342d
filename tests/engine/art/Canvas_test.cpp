// The drawing toolkit the catalogue stands on: coverage, the shortcuts that make it fast, and
// the conversions in and out.
#include "engine/art/Canvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/art/Noise.h"
#include "engine/art/Shapes.h"

using namespace eng::art;
using eng::Vec2;

namespace {

// Coverage runs from 0 to 1 per pixel, so the sum is the covered area in square pixels, with edge
// pixels counted in part.
double Sum(const Mask& m) {
  double s = 0;
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x) s += m.At(x, y);
  return s;
}

// Coverage worked out for every pixel, with no tiles skipped: what Fill must agree with.
template <class Shape>
Mask BruteForce(const Shape& shape, int w, int h) {
  // Distance is taken at the pixel's centre, hence the added 0.5, and is negative inside the
  // shape. An edge through the centre gives 0.5, a centre half a pixel or more inside gives 1, and
  // one half a pixel or more outside gives 0.
  Mask m(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m.At(x, y) = eng::Clamp01(0.5f - shape.Distance(Vec2{x + 0.5f, y + 0.5f}));
  return m;
}

// Returns the largest gap at any single pixel. A sum could hide one wrong tile behind small errors
// elsewhere; the maximum cannot.
template <class Shape>
float MaxDifference(const Shape& shape, int w, int h) {
  Mask fast(w, h);
  fast.Fill(shape);
  Mask slow = BruteForce(shape, w, h);
  float worst = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) worst = std::max(worst, std::fabs(fast.At(x, y) - slow.At(x, y)));
  return worst;
}

}  // namespace

TEST(Canvas, AntiAliasedCircleHasItsArea) {
  Mask m(100, 100);
  // The centre is off the pixel grid, so the edge crosses pixels unevenly on each side. The area
  // is about 2827, and the tolerance allows roughly 8.5 pixels.
  m.Fill(Circle{{50.3f, 49.7f}, 30});
  EXPECT_NEAR(Sum(m), eng::kPi * 900, eng::kPi * 900 * 0.003);
}

TEST(Canvas, RegularSquareHasItsArea) {
  Mask m(100, 100);
  m.Fill(Regular({50, 50}, 30, 4, 45));
  // A square whose corners lie 30 from the centre has a diagonal of 60 and so an area of 60 * 60 /
  // 2 = 1800, which is the 2 * 900 here.
  EXPECT_NEAR(Sum(m), 2 * 900.0, 2 * 900.0 * 0.005);
}

TEST(Canvas, SkippingTilesChangesNoPixel) {
  const int w = 160, h = 120;
  EXPECT_LT(MaxDifference(Circle{{80, 60}, 41.3f}, w, h), 1e-6f);
  EXPECT_LT(MaxDifference(Ring{{80, 60}, 40, 3}, w, h), 1e-6f);
  EXPECT_LT(MaxDifference(Ellipse{{80, 60}, {70, 12}}, w, h), 1e-6f);
  EXPECT_LT(MaxDifference(RoundRect{{70, 55}, {50, 30}, 12}, w, h), 1e-6f);
  EXPECT_LT(MaxDifference(Star({80, 60}, 55, 20, 7, 10), w, h), 1e-6f);
  EXPECT_LT(MaxDifference(Segment{{10, 10}, {150, 100}, 4}, w, h), 1e-6f);
  EXPECT_LT(MaxDifference(Polygon{{{20, 100}, {80, 5}, {150, 110}, {80, 70}}}, w, h), 1e-6f);
}

TEST(Canvas, FieldFillsLikeItsShapeAtEveryInsetWithinReach) {
  const int w = 200, h = 200;
  StarShape star = Star({100, 100}, 90, 60, 12);
  const float reach = 14;
  // Built once from the star and then used for every inset below, so one set of distances must
  // serve both shrinking and growing.
  Field field(star, w, h, reach);
  // Both 14 and 3.5 are exact in binary, so the loop lands on each end of the reach and tries nine
  // insets, including 0.
  for (float by = -reach; by <= reach; by += 3.5f) {
    SCOPED_TRACE(by);
    Mask a(w, h), b(w, h);
    a.Fill(Offset<Field>{field, by});
    b.Fill(Offset<StarShape>{star, by});
    float worst = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) worst = std::max(worst, std::fabs(a.At(x, y) - b.At(x, y)));
    EXPECT_LT(worst, 1e-4f);
  }
}

TEST(Canvas, ResampleKeepsTheAverage) {
  Canvas c(137, 91);
  c.Fill(Circle{{60, 40}, 30}, Solid({1, 0.5f, 0.2f, 1}));
  c.Fill(RoundRect{{100, 60}, {30, 25}, 5}, Solid({0.1f, 0.3f, 0.9f, 0.7f}));
  // A mean, not a sum, because the two canvases have different numbers of pixels. From 137 by 91,
  // one target size shrinks the picture and the other enlarges it.
  auto mean = [](const Canvas& k, int ch) {
    double s = 0;
    for (int y = 0; y < k.height(); ++y)
      for (int x = 0; x < k.width(); ++x) s += k.Pixel(x, y)[ch];
    return s / (k.width() * k.height());
  };
  for (auto [w, h] : {std::pair{40, 27}, std::pair{300, 200}}) {
    Canvas r = Resampled(c, w, h);
    for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(mean(r, ch), mean(c, ch), 0.01) << w << " channel " << ch;
  }
}

TEST(Canvas, DilateGrowsByTheRadius) {
  Mask m(100, 100);
  m.Fill(Circle{{50, 50}, 10});
  Mask grown = Dilated(m, 6);
  // A radius of 10 grown by 6 is a circle of 16, about 804 square pixels.
  EXPECT_NEAR(Sum(grown), eng::kPi * 16 * 16, eng::kPi * 16 * 16 * 0.03);
}

TEST(Canvas, BlurSpreadsButKeepsTheInk) {
  for (float radius : {3.0f, 12.0f}) {  // the wide one is worked at half size
    SCOPED_TRACE(radius);
    Mask m(120, 120);
    // The circle's edge is 40 pixels from each border, which leaves room for the blur to spread
    // without losing ink over the side.
    m.Fill(Circle{{60, 60}, 20});
    Mask soft = Blurred(m, radius);
    EXPECT_NEAR(Sum(soft), Sum(m), Sum(m) * 0.02);
    // Row 38 has its centre about 1.5 pixels outside the circle, where the sharp mask is 0; row 41
    // below is about as far inside, where it is 1.
    EXPECT_GT(soft.At(60, 60 - 22), 0.02f);  // ink has spread past the edge
    EXPECT_LT(soft.At(60, 60 - 19), 0.99f);  // and the edge has softened
  }
}

TEST(Canvas, SpriteIsStraightAlphaRgba) {
  Canvas c(8, 8);
  c.Fill(RoundRect{{4, 4}, {4, 4}, 0}, Solid({1, 0.2f, 0, 0.5f}));
  eng::Sprite s = c.ToSprite(100);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
  EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100);
  // Steps three rows down by the pitch, which may be wider than the pixels in a row, and then
  // three pixels of 4 bytes across.
  const auto* p = static_cast<const uint8_t*>(s->surface()->pixels) + 3 * s->surface()->pitch + 3 * 4;
  // Straight alpha keeps the colour at full strength: green is 0.2 * 255 = 51 although alpha is
  // 0.5. Multiplied by alpha, red would be near 128 and green near 26.
  EXPECT_NEAR(p[0], 255, 1);
  EXPECT_NEAR(p[1], 51, 1);
  EXPECT_NEAR(p[2], 0, 1);
  EXPECT_NEAR(p[3], 128, 1);
}

TEST(Noise, MapIsSmoothInRangeAndRepeatable) {
  // The first two maps share every argument and must match exactly; the third differs only in its
  // last one and must give different values.
  NoiseMap a(64, 48, 16, 16, 3, 7), b(64, 48, 16, 16, 3, 7), c(64, 48, 16, 16, 3, 8);
  double sum = 0, differs = 0, step = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      float v = a.At(x, y);
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
      ASSERT_EQ(v, b.At(x, y));
      sum += v;
      differs += std::fabs(v - c.At(x, y));
      // The first column has no left neighbour, so it is skipped. Only steps along a row are
      // measured.
      if (x > 0) step = std::max(step, static_cast<double>(std::fabs(v - a.At(x - 1, y))));
    }
  EXPECT_NEAR(sum / (64 * 48), 0.5, 0.15);
  EXPECT_GT(differs / (64 * 48), 0.05);
  EXPECT_LT(step, 0.2);  // neighbours are close: smooth, not speckle
}
