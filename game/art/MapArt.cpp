// Pictures of the map: road tokens and colour marks, level numerals, the compass rose and its
// needle, the glow of what can be thrown, the party's heart.
#include <string>
#include <vector>

#include "game/art/Art.h"
#include "game/art/ArtKit.h"

using namespace eng;

namespace {

using namespace eng::art;
using namespace artkit;

Sprite MakeMarker(int colour) {
  const int s = Px(Art::kMarkerSize);
  const float f = static_cast<float>(s);
  Canvas c(s, s);
  Vec2 m = c.Centre();
  Color base = Art::Colour(colour);
  float r = f * 0.47f;
  c.Fill(Circle{m, r}, Solid(Darker(base, 0.65f)));
  c.Fill(Circle{m, r - f * 0.05f}, Radial({m.x, m.y - r * 0.3f}, r * 1.2f, Lighter(base, 0.35f), Darker(base, 0.15f)));
  c.Fill(Ring{m, r - f * 0.09f, f * 0.015f}, Solid({1, 1, 1, 0.55f}));
  Sticker st;
  st.halo = WithAlpha(Lighter(base, 0.85f), 0.95f);
  st.haloRadius = 2;
  DrawColourSymbol(c, colour, m, f * 0.72f, st);  // the symbol tells the colours apart: large
  return c.ToSprite(kPpu);
}

Sprite MakeColourMark(int colour) {
  const int s = Px(Art::kColourMarkSize);
  const float f = static_cast<float>(s);
  Canvas c(s, s);
  Sticker st;
  st.halo = {1, 1, 1, 0.9f};
  st.haloRadius = 2;
  DrawColourSymbol(c, colour, c.Centre(), f * 0.86f, st);
  return c.ToSprite(kPpu);
}

Sprite MakeHalo() {
  const int s = Px(Art::kHaloSize);
  const float f = static_cast<float>(s);
  Canvas c(s, s);
  Vec2 m = c.Centre();
  // A bright ring on a dark rim, so it reads on the light meadow as on the night map.
  c.Fill(Circle{m, f * 0.44f}, Radial(m, f * 0.44f, {1.0f, 0.9f, 0.45f, 0.9f}, {1.0f, 0.8f, 0.3f, 0.35f}));
  c.Fill(Ring{m, f * 0.45f, f * 0.035f}, Solid({0.16f, 0.09f, 0.02f, 0.75f}));
  c.Fill(Ring{m, f * 0.435f, f * 0.022f}, Solid({1.0f, 0.96f, 0.72f, 1.0f}));
  return c.ToSprite(kPpu);
}

Sprite MakeHeart() {
  const int s = Px(Art::kHeartSize);
  const float f = static_cast<float>(s);
  Canvas c(s, s);
  Sticker st;
  st.shadow = {0, 0, 0, 0.5f};
  st.shadowOffset = {0, f * 0.04f};
  DrawEmoji(c, "❤️", c.Centre(), f * 0.86f, st);
  return c.ToSprite(kPpu);
}

Sprite MakeNumber(int n) {
  // Rendered large, fattened, filled with a gold gradient and ringed in dark brown, so it reads
  // on the light meadow as well as on the night map.
  // One distance transform gives both the fattened figure and its rim.
  const int px = 180;
  const float bold = 2.5f, rim = 8.0f;
  const int pad = 22;
  Mask ink = Padded(TextMask(std::to_string(n), px), pad);
  std::vector<float> dist = InkDistance(ink);
  Mask body = Dilated(ink, bold, dist), outline = Dilated(ink, bold + rim, dist);
  Box b = body.InkBounds();
  Canvas c(ink.width(), ink.height());
  c.FillMask(Blurred(outline, 7), 0, 5, Solid({0, 0, 0, 0.55f}));
  c.FillMask(outline, 0, 0, Solid(Rgb(0x2a1708)));
  c.FillMask(body, 0, 0, Vertical(float(b.y0), float(b.y1), Rgb(0xfff6d8), Rgb(0xe79a2a)));
  Canvas out = c.Cropped(c.InkBounds(0.01f));
  return out.ToSprite(out.height() / Art::kLevelHeight);
}

Sprite MakeRose() {
  const int s = Px(Art::kCompassSize);
  const float f = static_cast<float>(s);
  Canvas c(s, s);
  Vec2 m = c.Centre();
  Color ink = Rgb(0x2c2a33);
  DropShadow(c, Circle{m, f * 0.48f}, {0, f * 0.012f}, f * 0.02f, {0, 0, 0, 0.5f});
  c.Fill(Circle{m, f * 0.49f}, Solid(Rgb(0x3a2810)));
  c.Fill(Circle{m, f * 0.48f}, Linear({m.x, m.y - f * 0.5f}, {m.x, m.y + f * 0.5f}, Rgb(0xe2c27a), Rgb(0x8a6424)));
  c.Fill(Circle{m, f * 0.44f}, Solid(Rgb(0x4a3414)));
  c.Fill(Circle{m, f * 0.435f}, Radial(m, f * 0.44f, Rgb(0xf7f0dc), Rgb(0xd8c9a2)));
  // Ticks on the brass: long ones at the eight winds.
  for (int i = 0; i < 32; ++i) {
    float len = i % 4 == 0 ? 0.035f : 0.018f;
    c.Fill(Segment{Polar(m, f * 0.485f - f * len, i * 11.25f), Polar(m, f * 0.478f, i * 11.25f), f * 0.005f},
           Solid(Rgb(0x3a2810)));
  }
  c.Fill(Ring{m, f * 0.3f, f * 0.003f}, Solid(WithAlpha(ink, 0.45f)));
  c.Fill(Ring{m, f * 0.16f, f * 0.003f}, Solid(WithAlpha(ink, 0.45f)));
  // The eight points: each a pair of triangles, one light and one dark, so the star looks cut.
  auto point = [&](float deg, float tip, float base, Color light, Color dark) {
    Vec2 t = Polar(m, tip, deg), l = Polar(m, base, deg - 45), r = Polar(m, base, deg + 45);
    c.Fill(Polygon{{m, l, t}}, Solid(light));
    c.Fill(Polygon{{m, t, r}}, Solid(dark));
    c.Fill(Outline<Polygon>{Polygon{{m, l, t, r}}, 0.7f}, Solid(WithAlpha(ink, 0.8f)));
  };
  for (int i = 0; i < 4; ++i) point(45 + 90.0f * i, f * 0.24f, f * 0.05f, Rgb(0xe8e2d2), Rgb(0x6d7688));
  for (int i = 0; i < 4; ++i) {
    bool north = i == 0;
    point(90.0f * i, f * 0.33f, f * 0.07f, north ? Rgb(0xe65a48) : Rgb(0xf3eee2), north ? Rgb(0x9a241c) : Rgb(0x39405a));
  }
  c.Fill(Circle{m, f * 0.03f}, Solid(Rgb(0x3a2810)));
  c.Fill(Circle{m, f * 0.022f}, Radial({m.x - 2, m.y - 2}, f * 0.03f, Rgb(0xf3dc9a), Rgb(0xa07a2c)));
  const char* winds[4] = {"N", "E", "S", "W"};
  for (int i = 0; i < 4; ++i) {
    Color col = i == 0 ? Rgb(0xa8231a) : ink;
    DrawText(c, winds[i], static_cast<int>(f * 0.1f), Polar(m, f * 0.385f, 90.0f * i), col);
  }
  return c.ToSprite(kPpu);
}

Sprite MakeNeedle() {
  // No shadow: it turns, and a shadow that turns with it would look wrong.
  const int h = Px(Art::kNeedleLength);
  const int w = Px(0.3f);
  Canvas c(w, h);
  Vec2 m = c.Centre();
  float half = w * 0.36f, tip = h * 0.5f - 3;
  Color ink = Rgb(0x1d1b22);
  Vec2 top{m.x, m.y - tip}, bottom{m.x, m.y + tip}, left{m.x - half, m.y}, right{m.x + half, m.y};
  c.Fill(Offset<Polygon>{Polygon{{top, right, bottom, left}}, 1.5f}, Solid(ink));
  c.Fill(Polygon{{top, m, left}}, Solid(Rgb(0xf06552)));
  c.Fill(Polygon{{top, right, m}}, Solid(Rgb(0xa92a1f)));
  c.Fill(Polygon{{bottom, left, m}}, Solid(Rgb(0xf4f1ea)));
  c.Fill(Polygon{{bottom, m, right}}, Solid(Rgb(0xa9adb8)));
  c.Fill(Circle{m, w * 0.2f}, Solid(ink));
  c.Fill(Circle{m, w * 0.2f - 2}, Radial({m.x - 2, m.y - 2}, w * 0.22f, Rgb(0xf6e2a6), Rgb(0x9c7428)));
  return c.ToSprite(kPpu);
}

}  // namespace

Sprite Art::RoadMarker(int colour) {
  if (colour < 0 || colour >= kSlotColours) colour = 4;
  return CachedOfSize("marker:" + std::to_string(colour), SizeOf(kMarkerSize, kMarkerSize), [colour] { return MakeMarker(colour); });
}

Sprite Art::ColourMark(int colour) {
  if (colour < 0 || colour >= kSlotColours) colour = 4;
  return CachedOfSize("colourmark:" + std::to_string(colour), SizeOf(kColourMarkSize, kColourMarkSize),
                      [colour] { return MakeColourMark(colour); });
}

Sprite Art::Halo() { return CachedOfSize("halo", SizeOf(kHaloSize, kHaloSize), MakeHalo); }
Sprite Art::Heart() { return CachedOfSize("heart", SizeOf(kHeartSize, kHeartSize), MakeHeart); }

Sprite Art::LevelNumber(int n) {
  if (n < 0) n = 0;
  return Cached("level:" + std::to_string(n), [n] { return MakeNumber(n); });
}

Sprite Art::CompassRose() { return CachedOfSize("compass:rose", SizeOf(kCompassSize, kCompassSize), MakeRose); }
Sprite Art::CompassNeedle() { return CachedOfSize("compass:needle", SizeOf(0.3f, kNeedleLength), MakeNeedle); }
