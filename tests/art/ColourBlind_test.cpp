// The colour-blind palette: its four die colours stay apart as players with deuteranopia and
// protanopia see them (full-severity simulation in linear light, distances in CIE Lab), clearly
// more than the usual palette's do.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "game/art/Art.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vec = std::array<double, 3>;

constexpr Matrix kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix kDeutan = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kProtan = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Vec Lab(eng::Color c, const Matrix& m) {
  const Vec in = {Linear(c.r), Linear(c.g), Linear(c.b)};
  Vec rgb{};
  for (int i = 0; i < 3; ++i) rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
  const double x = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  const double fx = f(x / 0.9505), fy = f(y), fz = f(z / 1.089);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// The smallest distance between two of the four die colours as seen through `m`.
double Closest(const Matrix& m) {
  double closest = 1e9;
  for (int a = 0; a < Art::kDieColours; ++a)
    for (int b = a + 1; b < Art::kDieColours; ++b) {
      const Vec p = Lab(Art::Colour(a), m), q = Lab(Art::Colour(b), m);
      closest = std::min(closest, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
    }
  return closest;
}

TEST(ColourBlindPalette, FourColoursStayApartUnderDeuteranopiaAndProtanopia) {
  const double usualDeutan = Closest(kDeutan), usualProtan = Closest(kProtan);
  Art::UseColourBlindPalette(true);
  const double deutan = Closest(kDeutan), protan = Closest(kProtan), normal = Closest(kNormal);
  Art::UseColourBlindPalette(false);
  // 40 in Lab is far more than a glance needs; the usual palette's red and green come to 16.
  EXPECT_GT(deutan, 40);
  EXPECT_GT(protan, 40);
  EXPECT_GT(deutan, usualDeutan * 2);
  EXPECT_GT(protan, usualProtan);
  EXPECT_GT(normal, 60) << "and still four clear colours for everyone else";
  EXPECT_FALSE(Art::colourBlind());
}

}  // namespace
