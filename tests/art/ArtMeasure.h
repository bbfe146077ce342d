#pragma once
// Measurements of pictures for the art tests: what a person would look at, in numbers.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace arttest {

struct Px {
  float r, g, b, a;
};

inline Px At(const eng::Sprite& s, int x, int y) {
  SDL_Surface* f = s->surface();
  const auto* p = static_cast<const uint8_t*>(f->pixels) + y * f->pitch + x * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Brightness of a pixel as seen over a mid-gray ground (so transparency counts as gray).
inline float GrayOver(const Px& p) {
  float l = 0.299f * p.r + 0.587f * p.g + 0.114f * p.b;
  return p.a * l + (1 - p.a) * 0.5f;
}

// Mean absolute difference of the grayscale pictures; both must be the same size.
inline float GrayDifference(const eng::Sprite& a, const eng::Sprite& b) {
  double sum = 0;
  for (int y = 0; y < a->height(); ++y)
    for (int x = 0; x < a->width(); ++x) sum += std::fabs(GrayOver(At(a, x, y)) - GrayOver(At(b, x, y)));
  return static_cast<float>(sum / (a->width() * a->height()));
}

// Mean absolute difference of the colour pictures over gray.
inline float ColourDifference(const eng::Sprite& a, const eng::Sprite& b) {
  double sum = 0;
  for (int y = 0; y < a->height(); ++y)
    for (int x = 0; x < a->width(); ++x) {
      Px p = At(a, x, y), q = At(b, x, y);
      auto over = [](float c, float al) { return al * c + (1 - al) * 0.5f; };
      sum += (std::fabs(over(p.r, p.a) - over(q.r, q.a)) + std::fabs(over(p.g, p.a) - over(q.g, q.a)) +
              std::fabs(over(p.b, p.a) - over(q.b, q.a))) / 3;
    }
  return static_cast<float>(sum / (a->width() * a->height()));
}

struct Stats {
  float coverage = 0;     // share of pixels more than half opaque
  float meanGray = 0;     // over the opaque pixels
  float grayStdDev = 0;   // over the opaque pixels: zero for a flat picture
  eng::Color meanColour;  // over the opaque pixels
};

// Statistics over a sub-rectangle given in fractions of the picture (the whole by default).
inline Stats Measure(const eng::Sprite& s, float fx0 = 0, float fy0 = 0, float fx1 = 1, float fy1 = 1) {
  int x0 = static_cast<int>(fx0 * s->width()), x1 = static_cast<int>(fx1 * s->width());
  int y0 = static_cast<int>(fy0 * s->height()), y1 = static_cast<int>(fy1 * s->height());
  double n = 0, sum = 0, sum2 = 0, r = 0, g = 0, b = 0;
  int total = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      ++total;
      Px p = At(s, x, y);
      if (p.a <= 0.5f) continue;
      float l = 0.299f * p.r + 0.587f * p.g + 0.114f * p.b;
      n += 1;
      sum += l;
      sum2 += l * l;
      r += p.r;
      g += p.g;
      b += p.b;
    }
  Stats st;
  st.coverage = total ? static_cast<float>(n / total) : 0;
  if (n > 0) {
    st.meanGray = static_cast<float>(sum / n);
    st.grayStdDev = static_cast<float>(std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n))));
    st.meanColour = {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1};
  }
  return st;
}

inline float ColourDistance(eng::Color a, eng::Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Saturation of a colour, 0 for grays.
inline float Saturation(const Px& p) {
  float mx = std::max({p.r, p.g, p.b}), mn = std::min({p.r, p.g, p.b});
  return mx > 0 ? (mx - mn) / mx : 0;
}

}  // namespace arttest
