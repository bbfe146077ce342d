// The ending's picture: dawn over quiet hills, one die come to rest on the near hill, the way the
// world looks once the magic has gone.
#include <cmath>

#include "game/art/Art.h"
#include "game/art/ArtKit.h"

using namespace eng;

namespace {

constexpr float kPpu = 64.0f;

// Height of a hill line (pixels from the top) at x: a few long waves.
float Hill(float x, float w, float h, float base, float amp, float phase) {
  float t = x / w;
  return h * (base - amp * (0.6f * std::sin(t * 5.1f + phase) + 0.4f * std::sin(t * 11.3f + phase * 2)));
}

Sprite MakeEnding() {
  using namespace eng::art;
  const int w = artkit::Px(Art::kEndingWidth, kPpu), h = artkit::Px(Art::kEndingHeight, kPpu);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Canvas c(w, h);
  const Vec2 sun{fw * 0.68f, fh * 0.5f};
  const float sunR = fh * 0.09f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // Sky: deep blue above, warm toward the horizon, brightest around the sun.
      Color k = Mix(Rgb(0x3d5c9a), Rgb(0xf3b27a), Clamp01(py / (fh * 0.6f)));
      float dx = (px - sun.x) / fh, dy = (py - sun.y) / fh;
      float d = std::sqrt(dx * dx + dy * dy);
      k = Mix(k, Rgb(0xffe2a8), Clamp01(std::exp(-d * 6.0f)) * 0.8f);
      if (d * fh < sunR) k = Mix(k, Rgb(0xfff4d6), Clamp01(sunR - d * fh));
      // Far hills, then near ones, each a little lit on its crest.
      float far = Hill(px, fw, fh, 0.62f, 0.05f, 0.7f), near = Hill(px, fw, fh, 0.78f, 0.06f, 2.3f);
      if (py > far) k = Mix(Rgb(0x6f8f6a), Rgb(0x55775a), Clamp01((py - far) / (fh * 0.2f)));
      if (py > far && py < far + 3) k = Mix(k, Rgb(0xd9c68e), 0.5f);
      if (py > near) k = Mix(Rgb(0x5f9a4e), Rgb(0x2f5a30), Clamp01((py - near) / (fh * 0.25f)));
      if (py > near && py < near + 3) k = Mix(k, Rgb(0xe7d38c), 0.6f);
      c.Blend(x, y, k, 1);
    }
  // The die at rest on the near hill, with its shadow.
  const float side = fh * 0.14f;
  const Vec2 at{fw * 0.3f, Hill(fw * 0.3f, fw, fh, 0.78f, 0.06f, 2.3f) - side * 0.42f};
  c.FillSoft(Ellipse{{at.x + side * 0.15f, at.y + side * 0.52f}, {side * 0.7f, side * 0.16f}},
             Solid(WithAlpha(Rgb(0x1c2a18), 0.5f)), side * 0.12f);
  c.Fill(RoundRect{at, {side * 0.5f, side * 0.5f}, side * 0.16f}, Solid(Rgb(0xf2efe6)));
  c.Fill(RoundRect{at, {side * 0.5f, side * 0.5f}, side * 0.16f}, Solid(WithAlpha(Rgb(0xe0a24a), 0.25f)));
  for (Vec2 pip : {Vec2{-0.25f, -0.25f}, Vec2{0, 0}, Vec2{0.25f, 0.25f}})
    c.Fill(Circle{{at.x + pip.x * side, at.y + pip.y * side}, side * 0.08f}, Solid(Rgb(0x3a2a20)));
  return c.ToSprite(kPpu);
}

}  // namespace

Sprite Art::EndingPicture() {
  return art::CachedOfSize("ending", artkit::SizeOf(kEndingWidth, kEndingHeight, kPpu), MakeEnding);
}
