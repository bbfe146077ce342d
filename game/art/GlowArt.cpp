// A soft round glow of warm light, for things that shine from behind (the intro's die).
#include <cmath>

#include "game/art/Art.h"
#include "game/art/ArtKit.h"

using namespace eng;

namespace {

constexpr float kGlowPpu = 48.0f;  // a glow has no detail: a coarse picture scales up smoothly

Sprite MakeGlow() {
  using namespace eng::art;
  const int size = artkit::Px(Art::kGlowSize, kGlowPpu);
  Canvas c(size, size);
  const float r = size * 0.5f;
  const Color warm = Rgb(0xffe7a0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
      float d2 = dx * dx + dy * dy;
      if (d2 >= 1) continue;
      // Bright at the middle, falling off like light, reaching nothing exactly at the rim.
      float k = std::exp(-d2 * 4.0f) * (1 - d2);
      c.Blend(x, y, warm, k);
    }
  return c.ToSprite(kGlowPpu);
}

}  // namespace

Sprite Art::Glow() { return art::CachedOfSize("glow", artkit::SizeOf(kGlowSize, kGlowSize, kGlowPpu), MakeGlow); }
