// Full-field backgrounds. Drawn at a third of 1080p and scaled up by the renderer, so they are
// made only of smooth gradients, low-frequency noise and soft shapes, which scale without
// showing pixels. All are muted and darkened toward the edges, so sprites and text on top stay
// the brightest things on screen.
#include <cmath>
#include <string>

#include "game/art/Art.h"
#include "game/art/ArtKit.h"
#include "engine/art/Noise.h"

using namespace eng;

namespace {

using namespace eng::art;
using namespace artkit;

constexpr int kW = 640, kH = 360;
constexpr float kBackPpu = kW / Art::kFieldWidth;

// Sets every pixel, opaque, from a function of the pixel centre.
template <class F>
void Paint(Canvas& c, F colourAt) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      Color k = colourAt(x, y);
      float* p = c.Pixel(x, y);
      p[0] = k.r;
      p[1] = k.g;
      p[2] = k.b;
      p[3] = 1;
    }
}

// 1 in the middle, falling to 1 - strength in the corners.
float Vignette(float x, float y, float strength) {
  float dx = (x / kW - 0.5f) * 2, dy = (y / kH - 0.5f) * 2;
  float d = std::sqrt(dx * dx * 0.8f + dy * dy) / 1.35f;
  return 1 - strength * d * d;
}

Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

// Soft blobs scattered by the seed, each with an edge that fades over `blur` pixels.
void SoftSpots(Canvas& c, int count, float rMin, float rMax, Color colour, uint32_t seed, float blur) {
  for (int i = 0; i < count; ++i) {
    Vec2 p{Hash01(i, 1, seed) * kW, Hash01(i, 2, seed) * kH};
    float r = Lerp(rMin, rMax, Hash01(i, 3, seed));
    c.FillSoft(Circle{p, r}, Solid(colour), blur, Lerp(0.4f, 1.0f, Hash01(i, 4, seed)));
  }
}

Canvas Meadow() {
  Canvas c(kW, kH);
  NoiseMap patches(kW, kH, 90, 90, 4, 11), fine(kW, kH, 14, 14, 2, 12);
  Paint(c, [&](int ix, int iy) {
    float x = ix + 0.5f, y = iy + 0.5f;
    float n = patches.At(ix, iy);
    Color base = Mix(Rgb(0x56744a), Rgb(0x48663f), y / kH);
    Color patch = Mix(base, Rgb(0x6f8552), Clamp01((n - 0.45f) * 2.2f));
    return Scale(patch, (0.93f + 0.1f * fine.At(ix, iy)) * Vignette(x, y, 0.45f));
  });
  SoftSpots(c, 60, 2, 5, WithAlpha(Rgb(0xe8e2b0), 0.18f), 13, 3);
  SoftSpots(c, 14, 18, 40, WithAlpha(Rgb(0x2e4429), 0.25f), 14, 20);
  return c;
}

Canvas Desert() {
  Canvas c(kW, kH);
  NoiseMap bend(kW, kH, 120, 120, 3, 21);
  Paint(c, [&](int ix, int iy) {
    float x = ix + 0.5f, y = iy + 0.5f;
    float n = bend.At(ix, iy);
    // Dunes: slow diagonal ridges bent by the noise.
    float ridge = std::sin((x * 0.35f + y) / 38.0f + n * 5.0f) * 0.5f + 0.5f;
    Color base = Mix(Rgb(0xb39466), Rgb(0x9c7d55), y / kH);
    // Lit windward faces, shaded lee sides.
    Color c2 = ridge > 0.5f ? Mix(base, Rgb(0xc9ad7c), (ridge - 0.5f) * 1.5f) : Mix(base, Rgb(0x856845), (0.5f - ridge) * 0.9f);
    float fine = Hash01(ix, iy, 22);
    return Scale(c2, (0.96f + 0.05f * fine) * Vignette(x, y, 0.5f));
  });
  SoftSpots(c, 10, 20, 45, WithAlpha(Rgb(0x6e5436), 0.2f), 23, 24);
  return c;
}

Canvas Night() {
  Canvas c(kW, kH);
  NoiseMap clouds(kW, kH, 110, 80, 4, 31);
  Paint(c, [&](int ix, int iy) {
    float x = ix + 0.5f, y = iy + 0.5f;
    float n = clouds.At(ix, iy);
    Color base = Mix(Rgb(0x1d2542), Rgb(0x10152a), y / kH);
    Color cloud = Mix(base, Rgb(0x34406a), Clamp01((n - 0.5f) * 2.0f) * 0.6f);
    // Moonlight from the upper right.
    float dx = x - kW * 0.82f, dy = y - kH * 0.12f;
    float moon = std::exp(-(dx * dx + dy * dy) / (2 * 140.0f * 140.0f));
    return Scale(Mix(cloud, Rgb(0x4a5680), moon * 0.45f), Vignette(x, y, 0.5f));
  });
  // Stars, a few with a soft glow.
  for (int i = 0; i < 140; ++i) {
    Vec2 p{Hash01(i, 1, 33) * kW, Hash01(i, 2, 33) * kH};
    float b = Hash01(i, 3, 33);
    c.Fill(Circle{p, 0.6f + b * 0.9f}, Solid({0.9f, 0.92f, 1.0f, 0.25f + 0.5f * b}));
  }
  SoftSpots(c, 12, 3, 5, WithAlpha(Rgb(0xc8d2ff), 0.35f), 34, 6);
  return c;
}

Canvas Battle() {
  Canvas c(kW, kH);
  NoiseMap ground(kW, kH, 70, 70, 4, 41);
  Paint(c, [&](int ix, int iy) {
    float x = ix + 0.5f, y = iy + 0.5f;
    float n = ground.At(ix, iy);
    Color top = Rgb(0x3b3236), bottom = Rgb(0x2a2222);
    Color base = Mix(top, bottom, y / kH);
    // A lighter arena floor in the middle, where the fighters stand.
    float dx = (x - kW * 0.5f) / (kW * 0.45f), dy = (y - kH * 0.55f) / (kH * 0.42f);
    float arena = std::exp(-(dx * dx + dy * dy) * 1.4f);
    Color lit = Mix(base, Rgb(0x5a4a44), arena * 0.6f);
    Color k = Scale(lit, (0.9f + 0.18f * n) * Vignette(x, y, 0.6f));
    // Edges warm toward red, the heat of battle.
    float edge = 1 - Vignette(x, y, 1.0f);
    return Mix(k, Rgb(0x4a1c1a), Clamp01(edge) * 0.35f);
  });
  return c;
}

Canvas Event() {
  Canvas c(kW, kH);
  NoiseMap grain(kW, kH, 80, 60, 4, 51);
  Paint(c, [&](int ix, int iy) {
    float x = ix + 0.5f, y = iy + 0.5f;
    float n = grain.At(ix, iy);
    // Candle warmth from the centre, plank-like streaks across.
    float dx = (x - kW * 0.5f) / kW, dy = (y - kH * 0.45f) / kH;
    float glow = std::exp(-(dx * dx + dy * dy) * 5.0f);
    float planks = 0.5f + 0.5f * std::sin(y / 9.0f + n * 3.0f);
    Color base = Mix(Rgb(0x3c2a1e), Rgb(0x6a4c32), glow);
    return Scale(base, (0.92f + 0.08f * planks) * (0.94f + 0.1f * n) * Vignette(x, y, 0.55f));
  });
  return c;
}

Canvas Death() {
  Canvas c(kW, kH);
  NoiseMap fogMap(kW, kH, 100, 70, 4, 61);
  Paint(c, [&](int ix, int iy) {
    float x = ix + 0.5f, y = iy + 0.5f;
    float n = fogMap.At(ix, iy);
    float dx = (x - kW * 0.5f) / kW, dy = (y - kH * 1.05f) / kH;
    float ember = std::exp(-(dx * dx * 2 + dy * dy) * 3.0f);
    Color base = Mix(Rgb(0x0c0a0e), Rgb(0x3a0d10), ember);
    Color fog = Mix(base, Rgb(0x2a2228), Clamp01((n - 0.55f) * 2.0f) * 0.4f);
    return Scale(fog, Vignette(x, y, 0.7f));
  });
  return c;
}

Canvas Title() {
  Canvas c(kW, kH);
  NoiseMap haze(kW, kH, 130, 100, 4, 71);
  Paint(c, [&](int ix, int iy) {
    float x = ix + 0.5f, y = iy + 0.5f;
    float n = haze.At(ix, iy);
    Color base = Mix(Rgb(0x1c1a3c), Rgb(0x3a1e44), y / kH);
    base = Mix(base, Rgb(0x44306a), Clamp01((n - 0.45f) * 1.8f) * 0.5f);
    // Rays fanning down from above the top centre.
    float ang = std::atan2(x - kW * 0.5f, y + kH * 0.3f);
    float ray = 0.5f + 0.5f * std::sin(ang * 18.0f);
    float rays = ray * ray * ray;
    rays *= rays;
    float fade = Clamp01(1 - y / (kH * 0.9f));
    base = Mix(base, Rgb(0x8c78b8), rays * fade * 0.22f);
    return Scale(base, Vignette(x, y, 0.55f));
  });
  // Big soft dice tumbling in the dark, and a few motes of light.
  for (int i = 0; i < 7; ++i) {
    Vec2 p{Hash01(i, 1, 72) * kW, Lerp(0.35f, 1.0f, Hash01(i, 2, 72)) * kH};
    float s = Lerp(26, 60, Hash01(i, 3, 72));
    StarShape sq = Regular(p, s, 4, Hash01(i, 4, 72) * 90);
    c.FillSoft(Offset<StarShape>{sq, s * 0.15f}, Solid(WithAlpha(Rgb(0x7a6aa8), 0.18f)), 6);
  }
  SoftSpots(c, 30, 1.5f, 4, WithAlpha(Rgb(0xf2e2b8), 0.45f), 73, 4);
  return c;
}

}  // namespace

Sprite Art::Background(Backdrop which) {
  int i = static_cast<int>(which);
  if (i < 0 || i >= kBackdrops) i = 0;
  return CachedOfSize("background:" + std::to_string(i), {kW, kH, kBackPpu}, [i] {
    Canvas c;
    switch (static_cast<Backdrop>(i)) {
      case Backdrop::Meadow: c = Meadow(); break;
      case Backdrop::Desert: c = Desert(); break;
      case Backdrop::Night: c = Night(); break;
      case Backdrop::Battle: c = Battle(); break;
      case Backdrop::Event: c = Event(); break;
      case Backdrop::Death: c = Death(); break;
      case Backdrop::Title: c = Title(); break;
    }
    return c.ToSprite(kBackPpu);
  });
}

Sprite Art::MapBackground(int index) {
  int i = ((index % 3) + 3) % 3;
  return Background(static_cast<Backdrop>(i));
}
