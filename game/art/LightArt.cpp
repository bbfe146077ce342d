// The light over an offered treasure: a warm glow with soft rays, transparent at its rim.
#include <cmath>

#include "game/art/Art.h"
#include "game/art/ArtKit.h"

using namespace eng;

namespace {

using namespace eng::art;
using namespace artkit;

constexpr float kLightPpu = 64.0f;  // soft everywhere: a low density suffices
constexpr int kRays = 12;

Sprite MakeLight() {
  const int n = Px(Art::kLightSize, kLightPpu);
  const float r = static_cast<float>(n) * 0.5f;
  const Vec2 c{r, r};
  Canvas canvas(n, n);
  const Color warm = Rgb(0xfff2c0, 0.0f);
  for (int i = 0; i < kRays; ++i) {
    const float a = 360.0f * static_cast<float>(i) / kRays;
    Polygon ray{{c, Polar(c, r * 0.95f, a - 4), Polar(c, r * 0.95f, a + 4)}};
    canvas.FillSoft(ray, Radial(c, r, Rgb(0xfff2c0, 0.35f), warm), 6);
  }
  canvas.FillSoft(Circle{c, r * 0.6f}, Radial(c, r * 0.6f, Rgb(0xfffbe6, 0.85f), warm), r * 0.3f);
  return canvas.ToSprite(kLightPpu);
}

}  // namespace

Sprite Art::Light() { return CachedOfSize("light", SizeOf(kLightSize, kLightSize, kLightPpu), [] { return MakeLight(); }); }
