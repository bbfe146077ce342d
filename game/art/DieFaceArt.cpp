// Die faces: a full square (the die is drawn as a cube, so a face has no transparent corners)
// with a bevelled rim and the colour's symbol on a light halo, so the symbol stands out from
// its own colour and the face reads in grayscale too.
#include <string>

#include "game/art/Art.h"
#include "game/art/ArtKit.h"

using namespace eng;

namespace {

using namespace eng::art;
using namespace artkit;

Sprite MakeFace(Color base, int colour) {
  const int s = Px(Art::kFaceSize);
  const float f = static_cast<float>(s);
  Canvas c(s, s);
  Vec2 mid = c.Centre();
  // Edge of the cube, then a bevel lit from the upper left, then the face itself.
  c.Fill(RoundRect::FromBox(0, 0, f, f, 0), Solid(Darker(base, 0.5f)));
  c.Fill(RoundRect::FromBox(2, 2, f - 2, f - 2, f * 0.08f),
         Linear({0, 0}, {f, f}, Lighter(base, 0.55f), Darker(base, 0.35f)));
  c.Fill(RoundRect::FromBox(f * 0.085f, f * 0.085f, f * 0.915f, f * 0.915f, f * 0.1f),
         Radial({f * 0.4f, f * 0.35f}, f * 0.6f, Lighter(base, 0.2f), Darker(base, 0.08f)));
  // A faint inner line where the bevel meets the face.
  c.Fill(Outline<RoundRect>{RoundRect::FromBox(f * 0.085f, f * 0.085f, f * 0.915f, f * 0.915f, f * 0.1f), 0.8f},
         Solid(WithAlpha(Darker(base, 0.4f), 0.5f)));
  if (colour >= 0) {
    Sticker st;
    st.halo = WithAlpha(Lighter(base, 0.85f), 0.95f);
    st.haloRadius = f * 0.035f;
    st.shadow = {0, 0, 0, 0.35f};
    st.shadowOffset = {0, f * 0.025f};
    st.shadowBlur = f * 0.04f;
    DrawColourSymbol(c, colour, mid, f * 0.6f, st);
  }
  return c.ToSprite(kPpu);
}

}  // namespace

Sprite Art::DieFace(int colour) {
  if (colour < 0 || colour >= kDieColours) return BlankFace();
  return CachedOfSize("face:" + std::to_string(colour), SizeOf(kFaceSize, kFaceSize),
                      [colour] { return MakeFace(Colour(colour), colour); });
}

Sprite Art::BlankFace() {
  return CachedOfSize("face:blank", SizeOf(kFaceSize, kFaceSize), [] { return MakeFace(art::Rgb(0xe9e2d0), -1); });
}
