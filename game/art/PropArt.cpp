// Props: the felt table the dice roll on and the treasure chest, shut and open.
#include <algorithm>
#include <cstdio>
#include <string>

#include "game/art/Art.h"
#include "game/art/ArtKit.h"
#include "engine/art/Noise.h"

using namespace eng;

namespace {

using namespace eng::art;
using namespace artkit;

// Coarse density: felt is texture, not detail, and the table can be most of the screen.
float FeltPpu(float wu, float hu) { return std::min(64.0f, 1280.0f / std::max({wu, hu, 0.01f})); }

Sprite MakeFelt(float wu, float hu) {
  float ppu = FeltPpu(wu, hu);
  const int w = Px(wu, ppu), h = Px(hu, ppu);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Canvas c(w, h);
  float rail = std::max(4.0f, 0.22f * ppu);
  float radius = std::min({0.3f * ppu, fw * 0.5f, fh * 0.5f});
  RoundRect outer = RoundRect::FromBox(0, 0, fw, fh, radius);
  RoundRect inside = RoundRect::FromBox(rail, rail, fw - rail, fh - rail, std::max(0.0f, radius - rail * 0.5f));
  float shade = rail * 0.9f;
  NoiseMap felt(w, h, 20, 20, 2, 82);
  // Grain runs along each rail: long cells one way for the top and bottom, the other for the sides.
  NoiseMap grainH(w, h, 60, 5, 3, 83), grainV(w, h, 5, 60, 3, 84);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Vec2 p{x + 0.5f, y + 0.5f};
      float d = inside.Distance(p);
      Color k;
      if (d < 0) {
        // Felt: a lit middle, fine fibre speckle, and shade under the rail.
        float dx = (p.x / fw - 0.5f) * 2, dy = (p.y / fh - 0.5f) * 2;
        float light = 1 - 0.22f * (dx * dx + dy * dy);
        float fibre = Hash01(x, y, 81) * 0.06f + felt.At(x, y) * 0.08f;
        float under = Clamp01(-d / shade);
        k = Rgb(0x24563a);
        float s = (0.92f + fibre) * light * (0.62f + 0.38f * under);
        k = {k.r * s, k.g * s, k.b * s, 1};
      } else {
        // Rail: dark wood, grain running along it, lit on its upper edge.
        bool side = std::min(p.x, fw - p.x) < std::min(p.y, fh - p.y);
        float grain = side ? grainV.At(x, y) : grainH.At(x, y);
        k = Mix(Rgb(0x3c2414), Rgb(0x6a4224), grain);
        float edge = Clamp01(1 - d / rail);
        k = Mix(k, Rgb(0x8a5a32), edge * 0.35f);
      }
      float cov = Clamp01(0.5f - outer.Distance(p));
      c.Blend(x, y, k, cov);
    }
  return c.ToSprite(ppu);
}

constexpr float kChestPpu = 128.0f;
constexpr float kChestHeight = 2.0f;

void GoldBand(Canvas& c, float x0, float y0, float x1, float y1) {
  c.Fill(RoundRect::FromBox(x0, y0, x1, y1, 2), Solid(Rgb(0x3a2408)));
  c.Fill(RoundRect::FromBox(x0 + 1.5f, y0 + 1.5f, x1 - 1.5f, y1 - 1.5f, 1.5f),
         Linear({x0, y0}, {x1, y1}, Rgb(0xf7dc8a), Rgb(0xb07d2a)));
}

void Planks(Canvas& c, RoundRect body, int rows) {
  Rect b = body.Bounds();
  c.Fill(body, Solid(Rgb(0x2a1808)));
  c.Fill(Offset<RoundRect>{body, -2.5f}, Vertical(b.y0, b.y1, Rgb(0x8a5630), Rgb(0x5a341a)));
  for (int i = 1; i < rows; ++i) {
    float y = b.y0 + (b.y1 - b.y0) * i / rows;
    c.Fill(Segment{{b.x0 + 4, y}, {b.x1 - 4, y}, 1.0f}, Solid(WithAlpha(Rgb(0x2a1808), 0.7f)));
  }
}

Sprite MakeChest(bool open) {
  const int w = Px(Art::kChestWidth, kChestPpu), h = Px(kChestHeight, kChestPpu);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Canvas c(w, h);
  float x0 = fw * 0.1f, x1 = fw * 0.9f;
  float bodyTop = fh * 0.5f, bodyBottom = fh * 0.92f;
  float band = fw * 0.055f;
  float bx0 = x0 + fw * 0.1f, bx1 = x1 - fw * 0.1f - band;
  // Shadow on the ground.
  DropShadow(c, Ellipse{{fw * 0.5f, bodyBottom}, {fw * 0.42f, fh * 0.05f}}, {0, 0}, 8, {0, 0, 0, 0.5f});
  if (open) {
    // The lid thrown back, showing its dark inside; light rises from the treasure.
    // Seen from the front, the far edge of the open lid is a little narrower than its hinge.
    float top = fh * 0.08f, inset = fw * 0.06f, round = 8;
    Offset<Polygon> lid{Polygon{{{x0 + inset + round, top + round}, {x1 - inset - round, top + round},
                                 {x1 - round, bodyTop + 4 - round}, {x0 + round, bodyTop + 4 - round}}},
                        round};
    c.Fill(lid, Solid(Rgb(0x2a1808)));
    c.Fill(Offset<Offset<Polygon>>{lid, -3}, Vertical(top, bodyTop, Rgb(0x5a3418), Rgb(0x1e1008)));
    for (int i = 1; i < 3; ++i) {
      float y = Lerp(top, bodyTop, i / 3.0f), k = Lerp(inset, 0, i / 3.0f);
      c.Fill(Segment{{x0 + k + 8, y}, {x1 - k - 8, y}, 1.0f}, Solid(WithAlpha(Rgb(0x140a04), 0.7f)));
    }
    GoldBand(c, x0 + inset, top, x1 - inset, top + band * 0.8f);
    c.FillSoft(Ellipse{{fw * 0.5f, bodyTop}, {fw * 0.33f, fh * 0.17f}}, Solid(WithAlpha(Rgb(0xffe9a0), 0.85f)), 16);
    // A heap of coins above the rim, then a gem on top.
    for (int i = 0; i < 16; ++i) {
      float t = (i + 0.5f) / 16;
      float cx = Lerp(x0 + 14, x1 - 14, t) + ((i * 7) % 5 - 2) * 2.0f;
      float cy = bodyTop - 6 - 14 * std::sin(t * kPi) - (i % 3) * 4;
      c.Fill(Ellipse{{cx, cy}, {13, 9}}, Solid(Rgb(0x6a4a10)));
      c.Fill(Ellipse{{cx, cy - 1}, {11.5f, 7.5f}}, Linear({cx - 10, cy - 8}, {cx + 10, cy + 8}, Rgb(0xfff0a8), Rgb(0xd09a26)));
    }
    DrawEmoji(c, "💎", {fw * 0.5f, bodyTop - fh * 0.13f}, fh * 0.2f);
    Planks(c, RoundRect::FromBox(x0, bodyTop, x1, bodyBottom, 6), 3);
  } else {
    Planks(c, RoundRect::FromBox(x0, bodyTop, x1, bodyBottom, 6), 3);
    // The lid: a rounded top over the body.
    RoundRect lid = RoundRect::FromBox(x0 - 3, fh * 0.2f, x1 + 3, bodyTop + 4, fw * 0.16f);
    Rect lb = lid.Bounds();
    c.Fill(Intersect<RoundRect, Offset<RoundRect>>{lid, {RoundRect::FromBox(lb.x0, lb.y0, lb.x1, bodyTop + 4, 0), 0}},
           Solid(Rgb(0x2a1808)));
    c.Fill(Offset<RoundRect>{lid, -2.5f}, Vertical(lb.y0, lb.y1, Rgb(0x9a6438), Rgb(0x64391c)));
    c.Fill(Segment{{x0 + 10, fh * 0.33f}, {x1 - 10, fh * 0.33f}, 1.0f}, Solid(WithAlpha(Rgb(0x2a1808), 0.6f)));
    GoldBand(c, x0 - 4, bodyTop - 4, x1 + 4, bodyTop + band * 0.7f);
    GoldBand(c, bx0, fh * 0.2f + 6, bx0 + band, bodyBottom);
    GoldBand(c, bx1, fh * 0.2f + 6, bx1 + band, bodyBottom);
  }
  if (open) {
    GoldBand(c, x0 - 4, bodyTop - 2, x1 + 4, bodyTop + band * 0.7f);
    GoldBand(c, bx0, bodyTop, bx0 + band, bodyBottom);
    GoldBand(c, bx1, bodyTop, bx1 + band, bodyBottom);
  }
  GoldBand(c, x0 - 2, bodyBottom - band * 0.6f, x1 + 2, bodyBottom);
  // Lock plate with a keyhole, on the front of the body.
  float lx = fw * 0.5f, ly = bodyTop + fh * 0.12f;
  c.Fill(RoundRect{{lx, ly}, {fw * 0.06f, fh * 0.075f}, 5}, Solid(Rgb(0x3a2408)));
  c.Fill(RoundRect{{lx, ly}, {fw * 0.06f - 2, fh * 0.075f - 2}, 4}, Linear({lx - 12, ly - 14}, {lx + 12, ly + 14}, Rgb(0xfae39a), Rgb(0xb07d2a)));
  c.Fill(Circle{{lx, ly - 3}, 5}, Solid(Rgb(0x1a1006)));
  c.Fill(Polygon{{{lx - 3.5f, ly - 2}, {lx + 3.5f, ly - 2}, {lx + 2, ly + 9}, {lx - 2, ly + 9}}}, Solid(Rgb(0x1a1006)));
  return c.ToSprite(kChestPpu);
}

}  // namespace

Sprite Art::TableFelt(float widthUnits, float heightUnits) {
  widthUnits = std::max(widthUnits, 0.2f);
  heightUnits = std::max(heightUnits, 0.2f);
  char key[64];
  std::snprintf(key, sizeof key, "felt:%.3f:%.3f", widthUnits, heightUnits);
  return CachedOfSize(key, SizeOf(widthUnits, heightUnits, FeltPpu(widthUnits, heightUnits)),
                      [widthUnits, heightUnits] { return MakeFelt(widthUnits, heightUnits); });
}

Sprite Art::Chest(bool open) {
  return CachedOfSize(open ? "chest:open" : "chest:shut", SizeOf(kChestWidth, kChestHeight, kChestPpu),
                      [open] { return MakeChest(open); });
}
