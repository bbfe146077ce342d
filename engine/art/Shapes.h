#pragma once
// Shapes as signed distances in pixels (negative inside) and paints as functions of the pixel
// position. Canvas::Fill turns a distance into anti-aliased coverage, so every shape here gets
// smooth edges for free, and shapes combine by taking min/max of distances.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/art/Canvas.h"
#include "engine/core/Math.h"

namespace eng::art {

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline Vec2 Polar(Vec2 c, float radius, float degrees) {
  // Degrees clockwise from straight up, the way a dial reads.
  float a = degrees * kDeg2Rad;
  return {c.x + radius * std::sin(a), c.y - radius * std::cos(a)};
}

struct Circle {
  Vec2 c;
  float r;
  float Distance(Vec2 p) const { return (p - c).Length() - r; }
  Rect Bounds() const { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
};

struct Ring {
  Vec2 c;
  float r;          // centre line of the band
  float halfWidth;
  float Distance(Vec2 p) const { return std::fabs((p - c).Length() - r) - halfWidth; }
  Rect Bounds() const { float o = r + halfWidth; return {c.x - o, c.y - o, c.x + o, c.y + o}; }
};

struct Ellipse {
  Vec2 c;
  Vec2 radii;
  // Not exact, but close near the edge, which is all coverage needs.
  float Distance(Vec2 p) const {
    Vec2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
    float k = q.Length();
    if (k < 1e-6f) return -std::min(radii.x, radii.y);
    Vec2 g{q.x / radii.x, q.y / radii.y};
    return (k - 1) * k / std::max(g.Length(), 1e-6f);
  }
  Rect Bounds() const { return {c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y}; }
};

struct RoundRect {
  Vec2 c;
  Vec2 half;
  float radius;
  float Distance(Vec2 p) const {
    float r = std::min({radius, half.x, half.y});
    Vec2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
    Vec2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return m.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
  }
  Rect Bounds() const { return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}; }
  static RoundRect FromBox(float x0, float y0, float x1, float y1, float radius) {
    return {{(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2}, radius};
  }
};

struct Segment {
  Vec2 a, b;
  float r;  // half thickness; the ends are round
  float Distance(Vec2 p) const {
    Vec2 pa = p - a, ba = b - a;
    float h = Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f));
    return (pa - ba * h).Length() - r;
  }
  Rect Bounds() const {
    return {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
  }
};

struct Polygon {
  std::vector<Vec2> v;
  float Distance(Vec2 p) const {
    size_t n = v.size();
    if (n < 3) return 1e9f;
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
      Vec2 e = v[j] - v[i], w = p - v[i];
      Vec2 b = w - e * Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-9f));
      d = std::min(d, Dot(b, b));
      bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  }
  Rect Bounds() const {
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 q : v) {
      r.x0 = std::min(r.x0, q.x); r.y0 = std::min(r.y0, q.y);
      r.x1 = std::max(r.x1, q.x); r.y1 = std::max(r.y1, q.y);
    }
    return r;
  }
};

// A star with `points` tips at `outer` and valleys at `inner`, first tip `rotation` degrees
// clockwise from up. The distance folds the point into one half-tip, so it costs the same for
// any number of points. A regular polygon is the star whose valleys are its edge midpoints.
struct StarShape {
  Vec2 c;
  float outer, inner;
  int points;
  float rotation = 0;
  float Distance(Vec2 p) const {
    Vec2 d = p - c;
    float sector = 2 * kPi / points;
    float a = std::fmod(std::atan2(d.x, -d.y) - rotation * kDeg2Rad, sector);
    if (a < 0) a += sector;
    if (a > sector * 0.5f) a = sector - a;
    float len = d.Length();
    Vec2 q{len * std::cos(a), len * std::sin(a)};
    Vec2 tip{outer, 0}, valley{inner * std::cos(sector * 0.5f), inner * std::sin(sector * 0.5f)};
    Vec2 e = valley - tip, w = q - tip;
    Vec2 b = w - e * Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-9f));
    float dist = b.Length();
    // Inside when on the same side of the edge line as the centre.
    bool inside = (e.x * w.y - e.y * w.x) * (e.y * outer) > 0;
    return inside ? -dist : dist;
  }
  Rect Bounds() const { return {c.x - outer, c.y - outer, c.x + outer, c.y + outer}; }
};

// A regular polygon, first corner at `rotation` degrees clockwise from up.
inline StarShape Regular(Vec2 c, float r, int sides, float rotation = 0) {
  return {c, r, r * std::cos(kPi / sides), sides, rotation};
}
inline StarShape Star(Vec2 c, float outer, float inner, int points, float rotation = 0) {
  return {c, outer, inner, points, rotation};
}

// Grows (or, negative, shrinks) a shape: also rounds its corners.
template <class S>
struct Offset {
  S s;
  float by;
  float Distance(Vec2 p) const { return s.Distance(p) - by; }
  Rect Bounds() const { Rect r = s.Bounds(); return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by}; }
};
// The band of half-width `halfWidth` along a shape's edge.
template <class S>
struct Outline {
  S s;
  float halfWidth;
  float Distance(Vec2 p) const { return std::fabs(s.Distance(p)) - halfWidth; }
  Rect Bounds() const {
    Rect r = s.Bounds();
    return {r.x0 - halfWidth, r.y0 - halfWidth, r.x1 + halfWidth, r.y1 + halfWidth};
  }
};
template <class A, class B>
struct Intersect {
  A a;
  B b;
  float Distance(Vec2 p) const { return std::max(a.Distance(p), b.Distance(p)); }
  Rect Bounds() const { return a.Bounds(); }
};
template <class A, class B>
struct Subtract {
  A a;
  B b;
  float Distance(Vec2 p) const { return std::max(a.Distance(p), -b.Distance(p)); }
  Rect Bounds() const { return a.Bounds(); }
};
template <class A, class B>
struct Union {
  A a;
  B b;
  float Distance(Vec2 p) const { return std::min(a.Distance(p), b.Distance(p)); }
  Rect Bounds() const {
    Rect r = a.Bounds(), q = b.Bounds();
    return {std::min(r.x0, q.x0), std::min(r.y0, q.y0), std::max(r.x1, q.x1), std::max(r.y1, q.y1)};
  }
};
// A shape's distances worked out once over a region of pixel centres: for shapes that cost a
// lot per pixel (stars) and are filled several times in layers. `reach` is the largest inset or
// outset any layer takes: the region extends that far past the shape, and exact distances are
// kept wherever a layer's edge can fall; deep inside or far outside, an 8x8 tile shares its
// centre's distance (close enough, as no edge is near). Reads outside the region give the
// distance to the shape's bounds, which never exceeds the true one.
class Field {
 public:
  template <class S>
  Field(const S& shape, int width, int height, float reach) : bounds_(shape.Bounds()) {
    float margin = std::max(reach, 0.0f) + 2;
    region_ = {std::max(0, static_cast<int>(std::floor(bounds_.x0 - margin))),
               std::max(0, static_cast<int>(std::floor(bounds_.y0 - margin))),
               std::min(width, static_cast<int>(std::ceil(bounds_.x1 + margin))),
               std::min(height, static_cast<int>(std::ceil(bounds_.y1 + margin)))};
    if (region_.empty()) return;
    d_.resize(static_cast<size_t>(region_.width()) * region_.height());
    constexpr int kTile = 8;
    // Far enough that a tile's shared value, and anything filled from it, tiles and all, stays
    // on the right side of every layer's edge.
    const float sure = 16.0f + std::max(reach, 0.0f);
    for (int ty = region_.y0; ty < region_.y1; ty += kTile)
      for (int tx = region_.x0; tx < region_.x1; tx += kTile) {
        int x1 = std::min(tx + kTile, region_.x1), y1 = std::min(ty + kTile, region_.y1);
        float d = shape.Distance(Vec2{(tx + x1) * 0.5f, (ty + y1) * 0.5f});
        bool far = std::fabs(d) > sure;
        for (int y = ty; y < y1; ++y)
          for (int x = tx; x < x1; ++x) d_[Index(x, y)] = far ? d : shape.Distance(Vec2{x + 0.5f, y + 0.5f});
      }
  }
  float Distance(Vec2 p) const {
    int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    if (x < region_.x0 || y < region_.y0 || x >= region_.x1 || y >= region_.y1) {
      float dx = std::max({bounds_.x0 - p.x, p.x - bounds_.x1, 0.0f});
      float dy = std::max({bounds_.y0 - p.y, p.y - bounds_.y1, 0.0f});
      return std::max(1.0f, std::sqrt(dx * dx + dy * dy));
    }
    return d_[Index(x, y)];
  }
  Rect Bounds() const { return bounds_; }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y - region_.y0) * region_.width() + (x - region_.x0); }
  Rect bounds_;
  Box region_;
  std::vector<float> d_;
};

// Paints.
inline auto Solid(Color c) {
  return [c](Vec2) { return c; };
}
// From c0 at p0 to c1 at p1, clamped beyond.
inline auto Linear(Vec2 p0, Vec2 p1, Color c0, Color c1) {
  Vec2 d = p1 - p0;
  float inv = 1.0f / std::max(Dot(d, d), 1e-6f);
  return [=](Vec2 p) { return Color::Lerp(c0, c1, Clamp01(Dot(p - p0, d) * inv)); };
}
inline auto Vertical(float y0, float y1, Color c0, Color c1) { return Linear({0, y0}, {0, y1}, c0, c1); }
// c0 at the centre to c1 at radius r.
inline auto Radial(Vec2 c, float r, Color c0, Color c1) {
  return [=](Vec2 p) { return Color::Lerp(c0, c1, Clamp01((p - c).Length() / r)); };
}

// Colour helpers.
inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
inline Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline Color Lighter(Color c, float t) { return Color::Lerp(c, {1, 1, 1, c.a}, t); }
inline Color Darker(Color c, float t) { return Color::Lerp(c, {0, 0, 0, c.a}, t); }
inline Color Rgb(int hex, float a = 1) {
  return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, a};
}
// Hue in degrees, saturation and value 0..1.
Color Hsv(float hue, float saturation, float value, float alpha = 1);

}  // namespace eng::art
