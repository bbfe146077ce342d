#pragma once
// The drawing surface every picture is made on: float RGBA, premultiplied by alpha, so layers
// composite without fringes and gradients keep their precision until the final 8-bit dither.
// Coordinates are pixels, y down; pixel (x, y) has its centre at (x + 0.5, y + 0.5).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

struct SDL_Surface;

namespace eng::art {

// Pixel bounds, half-open: [x0, x1) x [y0, y1).
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Float bounds of a shape, turned into a pixel Box with a margin for the anti-aliased edge.
struct Rect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Calls visit(x, y, coverage) for every pixel of `box` that a shape covers at all. The box is
// walked in 8x8 tiles and a tile whose centre lies far enough from the edge is known to be all
// outside (skipped) or all inside (coverage one) from that one distance: distances never change
// faster than the point moves, so only tiles on the edge pay for a distance per pixel.
//
// `soft` widens the edge: coverage then eases from one to zero over `soft` pixels either side
// of it, which is how a shadow or glow of a smooth shape looks, without any blurring.
template <class Shape, class Visit>
void ForCoverage(const Shape& shape, Box box, Vec2 origin, Visit visit, float soft = 0) {
  constexpr int kTile = 8;
  // Half the tile's diagonal, plus the edge's own half width, plus slack.
  const float sure = 7.0f + std::max(0.5f, soft);
  auto coverage = [&](float d) {
    if (soft <= 0.5f) return Clamp01(0.5f - d);
    float t = Clamp01(0.5f - d / (2 * soft));
    return t * t * (3 - 2 * t);
  };
  for (int ty = box.y0; ty < box.y1; ty += kTile)
    for (int tx = box.x0; tx < box.x1; tx += kTile) {
      int x1 = std::min(tx + kTile, box.x1), y1 = std::min(ty + kTile, box.y1);
      float d = shape.Distance(Vec2{(tx + x1) * 0.5f + origin.x, (ty + y1) * 0.5f + origin.y});
      if (d > sure) continue;
      bool inside = d < -sure;
      for (int y = ty; y < y1; ++y)
        for (int x = tx; x < x1; ++x) {
          float cov = inside ? 1.0f : coverage(shape.Distance(Vec2{x + 0.5f + origin.x, y + 0.5f + origin.y}));
          if (cov > 0) visit(x, y, cov);
        }
    }
}

// One channel of coverage: silhouettes, shadows and glows, which need no colour until they are
// painted (a quarter of the work of a colour canvas for every blur and grow).
class Mask {
 public:
  Mask() = default;
  Mask(int width, int height);

  int width() const { return w_; }
  int height() const { return h_; }
  bool empty() const { return w_ <= 0 || h_ <= 0; }
  float& At(int x, int y) { return a_[static_cast<size_t>(y) * w_ + x]; }
  float At(int x, int y) const { return a_[static_cast<size_t>(y) * w_ + x]; }
  float* Row(int y) { return &a_[static_cast<size_t>(y) * w_]; }
  const float* Row(int y) const { return &a_[static_cast<size_t>(y) * w_]; }

  // Adds a shape's coverage (source-over in alpha). The shape is read at p + origin, so a mask
  // can hold just the part of a larger picture it is made for.
  template <class Shape>
  void Fill(const Shape& shape, float value = 1, Vec2 origin = {0, 0}) {
    Rect r = shape.Bounds();
    ForCoverage(shape, Clip(Rect{r.x0 - origin.x, r.y0 - origin.y, r.x1 - origin.x, r.y1 - origin.y}), origin,
                [&](int x, int y, float cov) {
                  float& a = At(x, y);
                  a = a + cov * value * (1 - a);
                });
  }
  Box InkBounds(float threshold = 0.02f) const;
  Mask Cropped(Box b) const;
  Box Clip(Rect r, int margin = 2) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<float> a_;
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height);

  int width() const { return w_; }
  int height() const { return h_; }
  bool empty() const { return w_ <= 0 || h_ <= 0; }
  float* Pixel(int x, int y) { return &px_[(static_cast<size_t>(y) * w_ + x) * 4]; }
  const float* Pixel(int x, int y) const { return &px_[(static_cast<size_t>(y) * w_ + x) * 4]; }
  float Alpha(int x, int y) const { return Pixel(x, y)[3]; }
  Vec2 Centre() const { return {w_ * 0.5f, h_ * 0.5f}; }

  // Source-over with a straight-alpha colour scaled by `coverage`.
  void Blend(int x, int y, Color c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0) return;
    float* p = Pixel(x, y);
    float k = 1 - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
  }

  // Fills a shape (anything with Distance(Vec2) in pixels, negative inside, and Bounds()) with
  // a paint (Vec2 -> straight-alpha Color). Coverage comes from the distance, so every edge is
  // anti-aliased whatever the shape.
  template <class Shape, class Paint>
  void Fill(const Shape& shape, const Paint& paint, float opacity = 1) {
    ForCoverage(shape, Clip(shape.Bounds()), Vec2{0, 0},
                [&](int x, int y, float cov) { Blend(x, y, paint(Vec2{x + 0.5f, y + 0.5f}), cov * opacity); });
  }

  // A fill whose edge fades over `soft` pixels each way: shadows and glows of smooth shapes.
  template <class Shape, class Paint>
  void FillSoft(const Shape& shape, const Paint& paint, float soft, float opacity = 1) {
    ForCoverage(shape, Clip(shape.Bounds(), static_cast<int>(std::ceil(soft)) + 2), Vec2{0, 0},
                [&](int x, int y, float cov) { Blend(x, y, paint(Vec2{x + 0.5f, y + 0.5f}), cov * opacity); }, soft);
  }

  // Paints through `mask`, placed with its top-left at (ox, oy).
  template <class Paint>
  void FillMask(const Mask& mask, int ox, int oy, const Paint& paint, float opacity = 1) {
    Box b = Clip(Rect{float(ox), float(oy), float(ox + mask.width()), float(oy + mask.height())}, 0);
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) {
        float m = mask.At(x - ox, y - oy);
        if (m > 0) Blend(x, y, paint(Vec2{x + 0.5f, y + 0.5f}), m * opacity);
      }
  }

  // Composites `src` with its top-left at (ox, oy).
  void Draw(const Canvas& src, int ox, int oy, float opacity = 1);
  // Multiplies every pixel's alpha (and colour, being premultiplied) by a shape's coverage:
  // a clip applied after drawing.
  template <class Shape>
  void ClipTo(const Shape& shape) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        float cov = Clamp01(0.5f - shape.Distance(Vec2{x + 0.5f, y + 0.5f}));
        if (cov >= 1) continue;
        float* p = Pixel(x, y);
        for (int i = 0; i < 4; ++i) p[i] *= cov;
      }
  }

  // The bounding box of pixels with alpha above `threshold`.
  Box InkBounds(float threshold = 0.02f) const;
  Canvas Cropped(Box b) const;
  // Straight 8-bit RGBA with a small ordered dither, so smooth gradients do not band.
  Sprite ToSprite(float pixelsPerUnit) const;
  // A copy of an RGBA32 (straight alpha) surface, premultiplied. The caller holds SdlLock().
  static Canvas FromRgba32(SDL_Surface* surface);
  static Canvas FromRgba32(const uint8_t* rgba, int width, int height, size_t pitch);
  // A copy of a picture's pixels, premultiplied, drawn again when its CPU copy was freed (empty
  // when it cannot be). Takes SdlLock() itself.
  static Canvas FromSprite(const Sprite& sprite);

  Box Clip(Rect r, int margin = 2) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<float> px_;
};

// Preload draws on several threads, and neither SDL's surfaces nor its font library promise to
// be thread-safe: every call into them from engine/art goes through this lock.
std::mutex& SdlLock();

// Area-averaged (shrinking) or bilinear (growing) resample to a new size.
Canvas Resampled(const Canvas& src, int width, int height);
// The alpha of a canvas.
Mask AlphaOf(const Canvas& src);
// For every pixel, the distance in pixels to the nearest ink (alpha at least one half).
std::vector<float> InkDistance(const Mask& src);
// The ink grown outward by `radius` pixels, with round corners; `distance` is InkDistance(src)
// when the caller has it already.
Mask Dilated(const Mask& src, float radius);
Mask Dilated(const Mask& src, float radius, const std::vector<float>& distance);
// A soft copy, spread over about `radius` pixels (box blurs, worked at half size when wide).
Mask Blurred(const Mask& src, float radius);
// Enlarged by `pad` transparent pixels on every side, so halos and shadows fit.
Canvas Padded(const Canvas& src, int pad);
Mask Padded(const Mask& src, int pad);
// Pulls colours toward the colour's own hue at the pixel's brightness (amount 0..1): a monster
// face tinted red keeps its shading but reads as red. `lift` raises the darks first (0..1), for
// tints such as yellow that turn olive when dark.
void Colorize(Canvas& c, Color tint, float amount, float lift = 0);

}  // namespace eng::art
