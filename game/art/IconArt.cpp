// Map node badges. Each kind has its own shape as well as its own colour (circle, rounded
// square, diamond, hexagon, shield, spiked star, ringed circle, octagon), so the map reads at a
// glance even for a player who cannot tell the colours apart. The elite badge is the largest
// and the only spiked one.
#include <string>

#include "game/art/Art.h"
#include "game/art/ArtKit.h"

using namespace eng;

namespace {

using namespace eng::art;
using namespace artkit;

// A filled badge: shadow, dark border, body lit from above, a light inner line and a gloss.
template <class S>
void Badge(Canvas& c, const S& outline, Color base, Color rim, float f) {
  // Every layer below is an inset of the same outline: work its distances out once.
  Field shape(outline, c.width(), c.height(), f * 0.08f);
  DropShadow(c, shape, {0, f * 0.025f}, f * 0.04f, {0, 0, 0, 0.5f});
  c.Fill(shape, Solid(Darker(base, 0.6f)));
  Rect b = shape.Bounds();
  c.Fill(Offset<Field>{shape, -f * 0.02f}, Solid(rim));
  c.Fill(Offset<Field>{shape, -f * 0.045f}, Vertical(b.y0, b.y1, Lighter(base, 0.3f), Darker(base, 0.25f)));
  c.Fill(Outline<Offset<Field>>{{shape, -f * 0.075f}, f * 0.006f}, Solid({1, 1, 1, 0.35f}));
  c.Fill(Intersect<Offset<Field>, Ellipse>{{shape, -f * 0.06f},
                                            {{(b.x0 + b.x1) / 2, b.y0 + (b.y1 - b.y0) * 0.2f},
                                             {(b.x1 - b.x0) * 0.45f, (b.y1 - b.y0) * 0.28f}}},
         Solid({1, 1, 1, 0.14f}));
}

Sticker SymbolStyle(float f) {
  Sticker st;
  st.halo = {1, 1, 1, 0.92f};
  st.haloRadius = f * 0.02f;
  st.shadow = {0, 0, 0, 0.4f};
  st.shadowOffset = {0, f * 0.015f};
  st.shadowBlur = f * 0.03f;
  return st;
}

Polygon Shield(Vec2 m, float r) {
  return Polygon{{{m.x - r, m.y - r * 0.82f}, {m.x + r, m.y - r * 0.82f}, {m.x + r, m.y + r * 0.12f},
                  {m.x, m.y + r * 1.02f}, {m.x - r, m.y + r * 0.12f}}};
}

Sprite MakeIcon(int kind) {
  const int s = Px(Art::kNodeSize);
  const float f = static_cast<float>(s);
  Canvas c(s, s);
  Vec2 m = c.Centre();
  float r = f * 0.43f;
  const float round = f * 0.05f;
  Color gold = Rgb(0xf0c75e);
  switch (static_cast<ANodeType>(kind)) {
    case ANodeType::敌人:  // enemy battle
      Badge(c, Circle{m, r}, Rgb(0xb0302b), Rgb(0xe8d7c0), f);
      DrawEmoji(c, "⚔️", m, f * 0.48f, SymbolStyle(f));
      break;
    case ANodeType::队员:  // recruit
      Badge(c, RoundRect{m, {r * 0.9f, r * 0.9f}, r * 0.32f}, Rgb(0x2f8c8a), Rgb(0xd7efe9), f);
      DrawEmoji(c, "🧑", m, f * 0.48f, SymbolStyle(f));
      break;
    case ANodeType::宝藏:  // treasure
      Badge(c, Offset<StarShape>{Regular(m, r * 1.12f - round, 4), round}, Rgb(0xd09a22), Rgb(0xfff0c0), f);
      DrawEmoji(c, "💎", m, f * 0.44f, SymbolStyle(f));
      break;
    case ANodeType::改造:  // modification
      Badge(c, Offset<StarShape>{Regular(m, r * 1.04f - round, 6, 30), round}, Rgb(0x5b6b82), Rgb(0xd4dbe6), f);
      DrawEmoji(c, "🔧", m, f * 0.46f, SymbolStyle(f));
      break;
    case ANodeType::训练:  // training
      Badge(c, Offset<Polygon>{Shield(m, r * 0.95f - round), round}, Rgb(0xd9731f), Rgb(0xffe2c2), f);
      DrawEmoji(c, "💪", {m.x, m.y - f * 0.02f}, f * 0.44f, SymbolStyle(f));
      break;
    case ANodeType::精英: {  // elite battle: bigger, spiked, gold-rimmed, glowing red
      c.FillSoft(Circle{m, f * 0.42f}, Solid(WithAlpha(Rgb(0xff4a2a), 0.8f)), f * 0.05f);
      StarShape spikes = Star(m, f * 0.49f - round * 0.6f, f * 0.37f, 14);
      Badge(c, Offset<StarShape>{spikes, round * 0.6f}, Rgb(0x5a1a6e), gold, f);
      c.Fill(Ring{m, f * 0.31f, f * 0.014f}, Solid(WithAlpha(gold, 0.85f)));
      DrawEmoji(c, "👹", m, f * 0.52f, SymbolStyle(f));
      break;
    }
    case ANodeType::start:  // start
      Badge(c, Circle{m, r}, Rgb(0x2f8a43), Rgb(0xe1f4d8), f);
      c.Fill(Ring{m, r * 0.78f, f * 0.01f}, Solid({1, 1, 1, 0.7f}));
      DrawEmoji(c, "🚩", m, f * 0.44f, SymbolStyle(f));
      break;
    case ANodeType::end: {  // end: an octagon with a chequered ring
      Badge(c, Offset<StarShape>{Regular(m, r * 1.05f - round, 8, 22.5f), round}, Rgb(0x2a2d36), Rgb(0xe6e6e6), f);
      auto checks = [m](Vec2 p) {
        float a = std::atan2(p.y - m.y, p.x - m.x) * kRad2Deg + 360;
        return static_cast<int>(a / 15) % 2 ? Rgb(0xf4f4f4) : Rgb(0x15161a);
      };
      c.Fill(Ring{m, r * 0.8f, f * 0.03f}, checks);
      DrawEmoji(c, "🏁", m, f * 0.42f, SymbolStyle(f));
      break;
    }
    case ANodeType::none: {  // a plain waystone, so a bare crossing still looks intended
      float rs = f * 0.13f;
      DropShadow(c, Circle{m, rs}, {0, f * 0.015f}, f * 0.03f, {0, 0, 0, 0.4f});
      c.Fill(Circle{m, rs}, Solid(Rgb(0x4c4840)));
      c.Fill(Circle{m, rs - f * 0.02f}, Vertical(m.y - rs, m.y + rs, Rgb(0xbdb6a6), Rgb(0x8a8374)));
      break;
    }
  }
  return c.ToSprite(kPpu);
}

}  // namespace

Sprite Art::NodeIcon(int kind) {
  if (kind < 0 || kind >= kNodeKinds) kind = kNodeKinds - 1;
  return CachedOfSize("node:" + std::to_string(kind), SizeOf(kNodeSize, kNodeSize), [kind] { return MakeIcon(kind); });
}
