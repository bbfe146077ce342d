// The program's icon: a wooden tile with the four die faces, each with its colour's symbol, so
// it reads at a desktop's small sizes and in grayscale.
#include <string>

#include "game/art/Art.h"
#include "game/art/ArtKit.h"

using namespace eng;

namespace {

using namespace eng::art;
using namespace artkit;

Sprite MakeIcon(int px) {
  const float f = static_cast<float>(px);
  Canvas c(px, px);
  const RoundRect tile = RoundRect::FromBox(f * 0.03f, f * 0.03f, f * 0.97f, f * 0.97f, f * 0.18f);
  DropShadow(c, tile, {0, f * 0.015f}, f * 0.02f, {0, 0, 0, 0.45f});
  c.Fill(tile, Vertical(0, f, Rgb(0x9a6a38), Rgb(0x5a3a1c)));
  c.Fill(Outline<RoundRect>{tile, f * 0.012f}, Solid(Rgb(0x2e1d0e)));
  // The faces in reading order red, yellow / green, blue: the colour indices.
  const float cell = f * 0.40f, gap = f * 0.04f, x0 = (f - 2 * cell - gap) / 2;
  for (int k = 0; k < Art::kDieColours; ++k) {
    const float x = x0 + (k % 2) * (cell + gap), y = x0 + (k / 2) * (cell + gap);
    const Color base = Art::Colour(k);
    const RoundRect face = RoundRect::FromBox(x, y, x + cell, y + cell, cell * 0.16f);
    c.Fill(face, Solid(Darker(base, 0.45f)));
    c.Fill(RoundRect::FromBox(x + cell * 0.06f, y + cell * 0.06f, x + cell * 0.94f, y + cell * 0.94f, cell * 0.12f),
           Radial({x + cell * 0.4f, y + cell * 0.35f}, cell * 0.7f, Lighter(base, 0.25f), Darker(base, 0.1f)));
    Sticker st;
    st.halo = WithAlpha(Lighter(base, 0.85f), 0.95f);
    st.haloRadius = cell * 0.04f;
    DrawColourSymbol(c, k, {x + cell / 2, y + cell / 2}, cell * 0.62f, st);
  }
  return c.ToSprite(f);
}

}  // namespace

Sprite Art::AppIcon(int pixels) {
  return Cached("appicon:" + std::to_string(pixels), [pixels] { return MakeIcon(pixels); });
}
