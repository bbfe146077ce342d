// Cost slots: round sockets. Open is a dark hollow ringed in its colour with the symbol faint;
// filled is lit in the colour with the symbol bright; stunned has a jagged rim, a spiral and
// dizzy stars, so it cannot be mistaken for either.
#include <cmath>
#include <string>

#include "game/art/Art.h"
#include "game/art/ArtKit.h"

using namespace eng;

namespace {

using namespace eng::art;
using namespace artkit;

Sticker LightHalo(Color base, float f) {
  Sticker st;
  st.halo = WithAlpha(Lighter(base, 0.85f), 0.95f);
  st.haloRadius = f * 0.03f;
  st.shadow = {0, 0, 0, 0.35f};
  st.shadowOffset = {0, f * 0.02f};
  st.shadowBlur = f * 0.035f;
  return st;
}

void Open(Canvas& c, Color base, int colour, float f) {
  Vec2 m = c.Centre();
  float r = f * 0.46f;
  c.Fill(Circle{m, r}, Solid(WithAlpha(Darker(base, 0.6f), 0.95f)));
  // The hollow is darker at the top, as if the rim shades it.
  c.Fill(Circle{m, r - f * 0.07f}, Vertical(m.y - r, m.y + r, Rgb(0x0e0f13), Rgb(0x2a2c33)));
  c.Fill(Ring{m, r - f * 0.035f, f * 0.03f}, Solid(base));
  Sticker st;
  st.opacity = 0.6f;
  DrawColourSymbol(c, colour, m, f * 0.5f, st);
}

void Filled(Canvas& c, Color base, int colour, float f) {
  Vec2 m = c.Centre();
  float r = f * 0.46f;
  c.FillSoft(Circle{m, r - f * 0.02f}, Solid(WithAlpha(Lighter(base, 0.3f), 0.9f)), f * 0.04f);
  c.Fill(Circle{m, r - f * 0.02f}, Solid(Darker(base, 0.45f)));
  c.Fill(Circle{m, r - f * 0.05f}, Radial({m.x, m.y - r * 0.25f}, r * 1.1f, Lighter(base, 0.45f), Darker(base, 0.15f)));
  c.Fill(Ring{m, r - f * 0.06f, f * 0.012f}, Solid(WithAlpha(Lighter(base, 0.75f), 0.8f)));
  // A soft highlight across the top, like light on glass.
  c.Fill(Ellipse{{m.x, m.y - r * 0.5f}, {r * 0.55f, r * 0.28f}}, Solid({1, 1, 1, 0.18f}));
  DrawColourSymbol(c, colour, m, f * 0.58f, LightHalo(base, f));
}

void Stunned(Canvas& c, Color base, float f) {
  Vec2 m = c.Centre();
  float r = f * 0.47f;
  Field jag(Star(m, r, r * 0.8f, 13, 7), c.width(), c.height(), f * 0.06f);
  c.Fill(Offset<Field>{jag, 0.5f}, Solid(Darker(base, 0.55f)));
  c.Fill(Offset<Field>{jag, -f * 0.04f}, Solid(Rgb(0x2b2238)));
  c.Fill(Outline<Offset<Field>>{{jag, -f * 0.025f}, f * 0.014f}, Solid(base));
  // A spiral behind the stars: the mark of a dizzy slot.
  Color swirl = WithAlpha(Rgb(0xd8c8ff), 0.55f);
  float turns = 2.4f, step = 8.0f;
  Vec2 prev = m;
  for (float a = step; a <= 360 * turns; a += step) {
    Vec2 p = Polar(m, r * 0.62f * a / (360 * turns), a);
    c.Fill(Segment{prev, p, f * 0.018f}, Solid(swirl));
    prev = p;
  }
  Sticker st;
  st.halo = WithAlpha(Rgb(0x1a1424), 0.9f);
  st.haloRadius = f * 0.025f;
  DrawEmoji(c, "💫", {m.x + f * 0.03f, m.y}, f * 0.5f, st);
}

}  // namespace

Sprite Art::Slot(int colour, SlotState state) {
  if (colour < 0 || colour >= kSlotColours) colour = 4;
  std::string key = "slot:" + std::to_string(colour) + ":" + std::to_string(static_cast<int>(state));
  return CachedOfSize(key, SizeOf(kSlotSize, kSlotSize), [colour, state] {
    const int s = Px(kSlotSize);
    const float f = static_cast<float>(s);
    Canvas c(s, s);
    Color base = Colour(colour);
    switch (state) {
      case SlotState::Open: Open(c, base, colour, f); break;
      case SlotState::Filled: Filled(c, base, colour, f); break;
      case SlotState::Stunned: Stunned(c, base, f); break;
    }
    return c.ToSprite(kPpu);
  });
}
