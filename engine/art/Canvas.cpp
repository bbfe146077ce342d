/*
 * Does the pixel work behind the pictures: compositing, cropping, resampling, growing, blurring
 * and tinting, in premultiplied floats until ToSprite makes straight 8-bit pixels. Silhouette work
 * goes through a one-channel Mask: AlphaOf takes it from a canvas, Dilated or Blurred reshapes it,
 * and Canvas::FillMask can paint it back. Draw and Colorize change a canvas in place, while the
 * other operations return a new one. Creating a surface and reading a sprite's pixels happen under
 * the one mutex that SdlLock returns, which must not be taken twice by the same thread.
 */
#include "engine/art/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/art/PictureCache.h"

namespace eng::art {

// Negative sizes become zero, giving an empty canvas. The cast comes before the products so that
// they are worked out in size_t, not int.
Canvas::Canvas(int width, int height)
    : w_(std::max(0, width)), h_(std::max(0, height)), px_(static_cast<size_t>(w_) * h_ * 4, 0.0f) {}

Mask::Mask(int width, int height)
    : w_(std::max(0, width)), h_(std::max(0, height)), a_(static_cast<size_t>(w_) * h_, 0.0f) {}

namespace {

// Rounds outward so partly covered pixels are included, then widens by the margin: x from 2.3 to
// 5.1 with margin 2 gives 0 to 8. Clamping both ends to the picture makes a shape wholly outside
// come out as an empty box, so callers can loop over the result without bounds checks.
Box ClipBox(Rect r, int margin, int w, int h) {
  Box b{static_cast<int>(std::floor(r.x0)) - margin, static_cast<int>(std::floor(r.y0)) - margin,
        static_cast<int>(std::ceil(r.x1)) + margin, static_cast<int>(std::ceil(r.y1)) + margin};
  b.x0 = std::clamp(b.x0, 0, w);
  b.y0 = std::clamp(b.y0, 0, h);
  b.x1 = std::clamp(b.x1, 0, w);
  b.y1 = std::clamp(b.y1, 0, h);
  return b;
}

}  // namespace

Box Mask::Clip(Rect r, int margin) const { return ClipBox(r, margin, w_, h_); }

Box Mask::InkBounds(float threshold) const {
  // Starts inside out, so the first inked pixel sets all four sides. With no ink it stays that
  // way, and is returned as a plain zero box.
  Box b{w_, h_, 0, 0};
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (At(x, y) > threshold) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1);
        b.y1 = std::max(b.y1, y + 1);
      }
  return b.empty() ? Box{} : b;
}

// The box may reach past the mask; the part outside stays zero.
Mask Mask::Cropped(Box b) const {
  Mask out(b.width(), b.height());
  for (int y = 0; y < out.h_; ++y)
    for (int x = 0; x < out.w_; ++x) {
      int sx = x + b.x0, sy = y + b.y0;
      if (sx >= 0 && sy >= 0 && sx < w_ && sy < h_) out.At(x, y) = At(sx, sy);
    }
  return out;
}

Box Canvas::Clip(Rect r, int margin) const { return ClipBox(r, margin, w_, h_); }

void Canvas::Draw(const Canvas& src, int ox, int oy, float opacity) {
  // The margin is zero because the box also bounds the reads from `src`: one pixel more would
  // index outside it.
  Box b = Clip(Rect{float(ox), float(oy), float(ox + src.w_), float(oy + src.h_)}, 0);
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) {
      const float* s = src.Pixel(x - ox, y - oy);
      float a = s[3] * opacity;
      if (a <= 0) continue;
      float* d = Pixel(x, y);
      float k = 1 - a;
      // The source colour already contains its alpha, so it is scaled by opacity alone.
      // Half-transparent red (0.5, 0, 0, 0.5) over opaque white gives (1, 0.5, 0.5, 1).
      d[0] = s[0] * opacity + d[0] * k;
      d[1] = s[1] * opacity + d[1] * k;
      d[2] = s[2] * opacity + d[2] * k;
      d[3] = a + d[3] * k;
    }
}

Box Canvas::InkBounds(float threshold) const {
  Box b{w_, h_, 0, 0};
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (Alpha(x, y) > threshold) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1);
        b.y1 = std::max(b.y1, y + 1);
      }
  if (b.empty()) return Box{};
  return b;
}

Canvas Canvas::Cropped(Box b) const {
  Canvas out(b.width(), b.height());
  for (int y = 0; y < out.h_; ++y)
    for (int x = 0; x < out.w_; ++x) {
      int sx = x + b.x0, sy = y + b.y0;
      if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) continue;
      std::copy_n(Pixel(sx, sy), 4, out.Pixel(x, y));
    }
  return out;
}

// The same lock that guards a shared picture's pixels, which the renderer may free meanwhile.
std::mutex& SdlLock() { return Image::PixelsLock(); }

Sprite Canvas::ToSprite(float pixelsPerUnit) const {
  SDL_Surface* s = nullptr;
  {
    // Only the creation needs the lock; until the Image is returned, no other thread can reach
    // this surface.
    std::lock_guard<std::mutex> hold(SdlLock());
    // An empty canvas still gets a 1x1 surface, which SDL clears to transparent.
    s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w_), std::max(1, h_), 32, SDL_PIXELFORMAT_RGBA32);
  }
  if (!s) return nullptr;
  // 4x4 Bayer matrix: the dither that keeps a slow gradient from showing steps.
  static constexpr int kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
  auto* bytes = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < h_; ++y) {
    uint8_t* row = bytes + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < w_; ++x) {
      const float* p = Pixel(x, y);
      float a = Clamp01(p[3]);
      uint8_t* o = row + x * 4;
      // Alpha under half an 8-bit step is written as clear, which also keeps the division below
      // away from zero.
      if (a <= 0.5f / 255) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // The offset runs from 1/32 to 31/32 and is added before truncation, so a whole value stays
      // put while a fraction rounds up in its share of the cells: 100.25 becomes 101 in 4 of every
      // 16 pixels and 100 in the rest.
      float dither = (kBayer[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.0f;
      // Divides the alpha back out, since the surface holds straight colour.
      float k = 255.0f / a;
      for (int i = 0; i < 3; ++i) o[i] = static_cast<uint8_t>(std::clamp(p[i] * k + dither, 0.0f, 255.0f));
      o[3] = static_cast<uint8_t>(std::min(255.0f, a * 255.0f + dither));
    }
  }
  return std::make_shared<Image>(s, pixelsPerUnit);
}

namespace {

// One output sample's taps along an axis.
struct Taps {
  // May be -1 when growing, and the last tap may lie past the end; Resampled clamps each index.
  int first = 0;
  std::vector<float> weights;
};

// Box-filter weights when shrinking (each output averages the source span it covers), tent
// weights when growing; both sum to one.
std::vector<Taps> AxisTaps(int srcN, int dstN) {
  std::vector<Taps> taps(dstN);
  float scale = static_cast<float>(srcN) / dstN;
  for (int i = 0; i < dstN; ++i) {
    Taps& t = taps[i];
    if (scale > 1) {
      float a = i * scale, b = (i + 1) * scale;
      int s0 = static_cast<int>(std::floor(a)), s1 = std::min(srcN, static_cast<int>(std::ceil(b)));
      t.first = s0;
      // Each weight is the length of the source pixel that falls within the span. Going from 5 to
      // 2 pixels, output 0 covers 0 to 2.5 and gets 1, 1, 0.5, which is normalised to 0.4, 0.4,
      // 0.2.
      for (int s = s0; s < s1; ++s) t.weights.push_back(std::min<float>(b, s + 1) - std::max<float>(a, s));
    } else {
      // Maps pixel centre to pixel centre. Going from 2 to 4 pixels, output 1 lands at 0.25 and
      // takes 3/4 of source 0 and 1/4 of source 1. At equal sizes the weights are 1 and 0, a plain
      // copy.
      float c = (i + 0.5f) * scale - 0.5f;
      int s0 = static_cast<int>(std::floor(c));
      float f = c - s0;
      t.first = s0;
      t.weights = {1 - f, f};
    }
    float sum = 0;
    for (float w : t.weights) sum += w;
    for (float& w : t.weights) w /= sum;
  }
  return taps;
}

}  // namespace

// Works across into `mid`, then down into `out`, so the cost per pixel is the sum of the two tap
// counts and not their product. Averaging premultiplied values keeps the colour of clear pixels
// from bleeding into edges.
Canvas Resampled(const Canvas& src, int width, int height) {
  if (src.empty() || width <= 0 || height <= 0) return Canvas(std::max(0, width), std::max(0, height));
  auto tx = AxisTaps(src.width(), width);
  auto ty = AxisTaps(src.height(), height);
  Canvas mid(width, src.height());
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      const Taps& t = tx[x];
      for (size_t k = 0; k < t.weights.size(); ++k) {
        // Taps beyond the border repeat the edge pixel.
        int sx = std::clamp(t.first + static_cast<int>(k), 0, src.width() - 1);
        const float* p = src.Pixel(sx, y);
        for (int i = 0; i < 4; ++i) acc[i] += p[i] * t.weights[k];
      }
      std::copy_n(acc, 4, mid.Pixel(x, y));
    }
  Canvas out(width, height);
  for (int y = 0; y < height; ++y) {
    const Taps& t = ty[y];
    for (int x = 0; x < width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < t.weights.size(); ++k) {
        int sy = std::clamp(t.first + static_cast<int>(k), 0, src.height() - 1);
        const float* p = mid.Pixel(x, sy);
        for (int i = 0; i < 4; ++i) acc[i] += p[i] * t.weights[k];
      }
      std::copy_n(acc, 4, out.Pixel(x, y));
    }
  }
  return out;
}

namespace {

// Exact squared distance transform along one line (the lower envelope of parabolas).
void DistanceLine(const float* f, int n, float* d, int* v, float* z) {
  // v[0..k] holds the positions of the parabolas on the envelope, and v[k] is the lowest between
  // z[k] and z[k + 1]; hence z needs n + 1 entries. `d` must not overlap `f`, which is still read
  // while `d` is written.
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<float>::infinity();
  z[1] = std::numeric_limits<float>::infinity();
  for (int q = 1; q < n; ++q) {
    float s;
    for (;;) {
      int p = v[k];
      // Where the parabolas rooted at p and q cross: with equal heights at 0 and 4 this is 16 / 8
      // = 2, the midpoint. If that lies at or before the start of p's stretch, p is nowhere lowest
      // and is dropped.
      s = ((f[q] + float(q) * q) - (f[p] + float(p) * p)) / (2.0f * q - 2.0f * p);
      if (s > z[k] || k == 0) break;
      --k;
    }
    if (s <= z[k]) s = z[k];
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<float>::infinity();
  }
  k = 0;
  // q only grows, so k never has to step back and the whole line takes linear time.
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    float dq = float(q) - v[k];
    d[q] = dq * dq + f[v[k]];
  }
}

}  // namespace

Mask AlphaOf(const Canvas& src) {
  Mask m(src.width(), src.height());
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) m.At(x, y) = src.Alpha(x, y);
  return m;
}

std::vector<float> InkDistance(const Mask& src) {
  int w = src.width(), h = src.height();
  if (src.empty()) return {};
  // Large but finite, because subtracting two infinities in DistanceLine would give NaN. A mask
  // without ink therefore reports distances of about a million pixels.
  constexpr float kFar = 1e12f;
  std::vector<float> dist(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) dist[static_cast<size_t>(y) * w + x] = src.At(x, y) >= 0.5f ? 0 : kFar;
  // The scratch buffers fit the longer side, so both passes share them.
  int n = std::max(w, h);
  std::vector<float> f(n), d(n), z(n + 1);
  std::vector<int> v(n);
  // Columns first, then rows over their results: squared distances along the two axes add up, so
  // the second pass yields the exact squared distance in the plane. The root must wait until both
  // are done.
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[y] = dist[static_cast<size_t>(y) * w + x];
    DistanceLine(f.data(), h, d.data(), v.data(), z.data());
    for (int y = 0; y < h; ++y) dist[static_cast<size_t>(y) * w + x] = d[y];
  }
  for (int y = 0; y < h; ++y) {
    float* row = &dist[static_cast<size_t>(y) * w];
    std::copy_n(row, w, f.data());
    DistanceLine(f.data(), w, row, v.data(), z.data());
  }
  for (float& d2 : dist) d2 = std::sqrt(d2);
  return dist;
}

Mask Dilated(const Mask& src, float radius) { return Dilated(src, radius, InkDistance(src)); }

// A distance list of the wrong size gives a blank mask of the source's size.
Mask Dilated(const Mask& src, float radius, const std::vector<float>& distance) {
  int w = src.width(), h = src.height();
  Mask out(w, h);
  if (src.empty() || distance.size() != static_cast<size_t>(w) * h) return out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The ink's true edge lies about half a pixel beyond the last inside pixel centre.
      float dd = distance[static_cast<size_t>(y) * w + x];
      // With radius 3, coverage is full up to distance 3, one half at 3.5 and gone at 4. Taking
      // the larger value keeps the source's own soft edge pixels.
      out.At(x, y) = std::max(src.At(x, y), Clamp01(radius - dd + 1.0f));
    }
  return out;
}

namespace {

// One box pass of half-width k along every row; outside the mask counts as empty.
void RowPass(const Mask& in, Mask& out, int k) {
  int w = in.width();
  // Always divides by the full window width, even where the window hangs over the border, so ink
  // fades there as if surrounded by empty pixels.
  float inv = 1.0f / (2 * k + 1);
  for (int y = 0; y < in.height(); ++y) {
    const float* src = in.Row(y);
    float* dst = out.Row(y);
    float acc = 0;
    // Loads the window for pixel 0; after that each step adds one value and drops one, so the cost
    // does not depend on k.
    for (int i = 0; i <= k && i < w; ++i) acc += src[i];
    for (int i = 0; i < w; ++i) {
      dst[i] = acc * inv;
      if (i + k + 1 < w) acc += src[i + k + 1];
      if (i - k >= 0) acc -= src[i - k];
    }
  }
}

// The same down every column, a row at a time so memory is read in order.
void ColumnPass(const Mask& in, Mask& out, int k) {
  int w = in.width(), h = in.height();
  float inv = 1.0f / (2 * k + 1);
  // One running sum per column. `in` and `out` must be different masks, since rows already passed
  // are read again when they leave the window.
  std::vector<float> acc(w, 0.0f);
  for (int i = 0; i <= k && i < h; ++i) {
    const float* src = in.Row(i);
    for (int x = 0; x < w; ++x) acc[x] += src[x];
  }
  for (int y = 0; y < h; ++y) {
    float* dst = out.Row(y);
    for (int x = 0; x < w; ++x) dst[x] = acc[x] * inv;
    if (y + k + 1 < h) {
      const float* add = in.Row(y + k + 1);
      for (int x = 0; x < w; ++x) acc[x] += add[x];
    }
    if (y - k >= 0) {
      const float* drop = in.Row(y - k);
      for (int x = 0; x < w; ++x) acc[x] -= drop[x];
    }
  }
}

}  // namespace

namespace {

// Half the size, each pixel the mean of four.
Mask Halved(const Mask& src) {
  // Odd sizes round up and the last row or column is paired with itself: width 5 gives 3, and
  // output 2 averages column 4 twice.
  Mask out((src.width() + 1) / 2, (src.height() + 1) / 2);
  for (int y = 0; y < out.height(); ++y) {
    const float* r0 = src.Row(2 * y);
    const float* r1 = src.Row(std::min(2 * y + 1, src.height() - 1));
    float* o = out.Row(y);
    for (int x = 0; x < out.width(); ++x) {
      int a = 2 * x, b = std::min(2 * x + 1, src.width() - 1);
      o[x] = 0.25f * (r0[a] + r0[b] + r1[a] + r1[b]);
    }
  }
  return out;
}

// Back to full size by bilinear interpolation: each output pixel sits a quarter of a sample
// from its nearest half-size sample, so the weights are 3/4 and 1/4.
Mask Doubled(const Mask& half, int width, int height) {
  Mask out(width, height);
  int hw = half.width(), hh = half.height();
  std::vector<int> x0(width), x1(width);
  std::vector<float> tx(width);
  for (int x = 0; x < width; ++x) {
    // Output 3 lands at 1.25, so it mixes samples 1 and 2 by 3/4 and 1/4. Output 0 lands at -0.25
    // and is clamped to sample 0 alone.
    float sx = (x + 0.5f) * 0.5f - 0.5f;
    x0[x] = std::clamp(static_cast<int>(std::floor(sx)), 0, hw - 1);
    x1[x] = std::min(x0[x] + 1, hw - 1);
    tx[x] = Clamp01(sx - x0[x]);
  }
  std::vector<float> top(width), bottom(width);
  for (int y = 0; y < height; ++y) {
    float sy = (y + 0.5f) * 0.5f - 0.5f;
    int y0 = std::clamp(static_cast<int>(std::floor(sy)), 0, hh - 1);
    int y1 = std::min(y0 + 1, hh - 1);
    float ty = Clamp01(sy - y0);
    const float* r0 = half.Row(y0);
    const float* r1 = half.Row(y1);
    float* o = out.Row(y);
    for (int x = 0; x < width; ++x) {
      float a = r0[x0[x]] + (r0[x1[x]] - r0[x0[x]]) * tx[x];
      float b = r1[x0[x]] + (r1[x1[x]] - r1[x0[x]]) * tx[x];
      o[x] = a + (b - a) * ty;
    }
  }
  return out;
}

}  // namespace

Mask Blurred(const Mask& src, float radius) {
  // An empty mask must leave here, as the half-size steps would clamp to an index of -1. Wide
  // radii recurse: 20 becomes 10, then 5, which is blurred at a quarter of the size and doubled
  // twice.
  if (src.empty()) return src;
  // A wide blur loses nothing by being worked at half size, at a quarter of the cost.
  if (radius >= 6) return Doubled(Blurred(Halved(src), radius * 0.5f), src.width(), src.height());
  // Radius 5 gives k = 3, a window of 7 pixels. The minimum of 1 means that even radius 0 softens
  // a little.
  int k = std::max(1, static_cast<int>(std::lround(radius * 0.6f)));
  Mask a = src, b(src.width(), src.height());
  // Two box passes make a tent; enough for shadows and glows.
  for (int pass = 0; pass < 2; ++pass) {
    // `b` is only scratch: each round ends back in `a`.
    RowPass(a, b, k);
    ColumnPass(b, a, k);
  }
  return a;
}

Canvas Padded(const Canvas& src, int pad) {
  Canvas out(src.width() + 2 * pad, src.height() + 2 * pad);
  out.Draw(src, pad, pad);
  return out;
}

// Rows are copied without clipping, so `pad` must not be negative.
Mask Padded(const Mask& src, int pad) {
  Mask out(src.width() + 2 * pad, src.height() + 2 * pad);
  for (int y = 0; y < src.height(); ++y) std::copy_n(src.Row(y), src.width(), out.Row(y + pad) + pad);
  return out;
}

void Colorize(Canvas& c, Color tint, float amount, float lift) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      float* p = c.Pixel(x, y);
      // Clear pixels have no colour to recover, and dividing by their alpha would fail.
      if (p[3] <= 0) continue;
      float r = p[0] / p[3], g = p[1] / p[3], b = p[2] / p[3];
      // Brightness is measured on straight colour, then moved toward 1 by `lift`: 0.2 with a lift
      // of 0.5 becomes 0.6.
      float lum = Lerp(0.299f * r + 0.587f * g + 0.114f * b, 1.0f, lift);
      // A ramp from black through the tint to white, with the pure tint at brightness 0.5. Both
      // halves meet there, so shading stays continuous.
      Color t = lum < 0.5f ? Color{tint.r * lum * 2, tint.g * lum * 2, tint.b * lum * 2, 1}
                           : Color::Lerp(tint, Color::White(), lum * 2 - 1);
      // Mixed in straight colour and multiplied by alpha again; alpha itself does not change.
      p[0] = Lerp(r, t.r, amount) * p[3];
      p[1] = Lerp(g, t.g, amount) * p[3];
      p[2] = Lerp(b, t.b, amount) * p[3];
    }
}

}  // namespace eng::art

namespace eng::art {

// The surface must be non-null and already in RGBA32 format, since nothing is converted here. SDL
// asks for the lock before the pixels of some surfaces may be touched.
Canvas Canvas::FromRgba32(SDL_Surface* surface) {
  SDL_LockSurface(surface);
  Canvas c = FromRgba32(static_cast<const uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch);
  SDL_UnlockSurface(surface);
  return c;
}

// `pitch` is the row length in bytes and may exceed width * 4, so rows are stepped by it.
Canvas Canvas::FromRgba32(const uint8_t* rgba, int width, int height, size_t pitch) {
  Canvas c(width, height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < width; ++x) {
      const uint8_t* q = row + x * 4;
      float a = q[3] / 255.0f;
      float* p = c.Pixel(x, y);
      p[0] = q[0] / 255.0f * a;
      p[1] = q[1] / 255.0f * a;
      p[2] = q[2] / 255.0f * a;
      p[3] = a;
    }
  }
  return c;
}

Canvas Canvas::FromSprite(const Sprite& sprite) {
  // No sprite gives an empty canvas, as does one that cannot be drawn again; callers test empty().
  if (!sprite) return {};
  {
    // The scope ends the lock before redraw runs: a redraw that goes through ToSprite takes the
    // same mutex, and std::mutex would deadlock.
    std::lock_guard<std::mutex> hold(SdlLock());
    if (SDL_Surface* s = sprite->surface()) return FromRgba32(s);
  }
  // Shown in a window already, so only the texture holds it: drawn again for this use alone.
  // Or not made yet (drawn when needed): then it keeps what was made, as if drawn when asked for.
  Sprite again = sprite->redraw ? sprite->redraw() : nullptr;
  if (!again || !again->surface()) return {};
  Canvas out;
  {
    // Released at the end of this block, because PixelsLock() just below is the same mutex.
    std::lock_guard<std::mutex> hold(SdlLock());
    out = FromRgba32(again->surface());
  }
  std::lock_guard<std::mutex> hold(Image::PixelsLock());
  // The texture is checked under the lock because the sprite may have changed while it was being
  // redrawn. `out` has its own copy by now, so it does not depend on what becomes of the pixels in
  // `again`.
  if (!sprite->texture && drawingPicturesWhenNeeded()) sprite->AdoptPixels(*again);
  return out;
}

}  // namespace eng::art#include "engine/art/PictureCache.h"

