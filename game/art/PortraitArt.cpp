// Portraits: a colour emoji on a round framed medallion. Heroes share a bronze frame and each
// has a background hue of its own (emoji and hue are in its party row); bosses are monster
// faces tinted in their colour, framed in it, with their colour's symbol on a badge, and the
// large bosses wear a spiked crown frame (colour and size are in its enemy row). A character
// standing with the enemies gets a frame of the other side: dark iron ringed with red spikes on
// a blood-red ground, so it never looks like the party's own.
#include <string>

#include "game/art/Art.h"
#include "game/art/ArtKit.h"
#include "game/model/EnemyCatalogue.h"
#include "game/model/PartyCatalogue.h"

using namespace eng;

namespace {

using namespace eng::art;
using namespace artkit;

struct Look {
  std::string_view emoji;       // empty: draw the fallback question mark
  Color frame, background;
  int colour = -1;              // a boss's colour index, shown as a badge
  float tint = 0;               // how far the face is pulled toward its colour
  bool crown = false;
  bool foe = false;             // an enemy's iron frame with red spikes
};

Look LookOf(int index) {
  Color bronze = Rgb(0xc08a3e);
  const auto cha = static_cast<enum_cha>(index);
  if (const PartyRow* hero = PartyRowOf(cha)) return {hero->emoji, bronze, Hsv(hero->hue, 0.45f, 0.62f)};
  const enemy_catalogue::Row* enemy = index < Art::kPortraits ? enemy_catalogue::RowOf(cha) : nullptr;
  if (enemy && enemy->boss != enemy_catalogue::Boss::None) {
    bool large = enemy->boss == enemy_catalogue::Boss::Large;
    int colour = ToInt(enemy->colour);
    Color col = Art::Colour(colour);
    return {large ? "🐲" : "👹", col, Darker(col, 0.55f), colour, large ? 0.8f : 0.72f, large};
  }
  return {"", Rgb(0x8d8f94), Rgb(0x3d4048)};
}

Look FoeLook(int index) {
  Look look = LookOf(index);
  if (look.colour >= 0 || look.emoji.empty()) return look;  // the bosses are enemies already
  look.frame = Rgb(0x5a5f6a);
  look.background = Rgb(0x5c1620);
  look.foe = true;
  return look;
}

Sprite MakePortrait(const Look& look) {
  const int s = Px(Art::kPortraitSize);
  const float f = static_cast<float>(s);
  Canvas c(s, s);
  Vec2 m = c.Centre();
  float r = look.crown || look.foe ? f * 0.43f : f * 0.475f;
  DropShadow(c, Circle{m, r}, {0, f * 0.015f}, f * 0.025f, {0, 0, 0, 0.5f});
  if (look.crown || look.foe) {
    Color top = look.crown ? Lighter(Rgb(0xe8b84a), 0.3f) : Rgb(0xe0483c);
    Color bottom = look.crown ? Darker(look.frame, 0.2f) : Rgb(0x6e1010);
    Field spikes(look.crown ? Star(m, f * 0.495f, f * 0.4f, 16) : Star(m, f * 0.5f, f * 0.41f, 10, 18),
                 c.width(), c.height(), f * 0.015f);
    c.Fill(Offset<Field>{spikes, 1}, Solid(Rgb(0x2a1a08)));
    c.Fill(Offset<Field>{spikes, -f * 0.012f}, Linear({m.x, 0}, {m.x, f}, top, bottom));
  }
  // The frame as bands around the picture, so no pixel is painted more often than it shows.
  float inner = r - f * 0.05f;
  c.Fill(Ring{m, r - f * 0.005f, f * 0.005f}, Solid(Rgb(0x1c1712)));
  c.Fill(Ring{m, (r - f * 0.01f + inner) * 0.5f, (r - f * 0.01f - inner) * 0.5f},
         Linear({m.x, m.y - r}, {m.x, m.y + r}, Lighter(look.frame, 0.45f), Darker(look.frame, 0.4f)));
  c.Fill(Ring{m, inner, 1.5f}, Solid(WithAlpha(Darker(look.frame, 0.7f), 0.9f)));
  c.Fill(Circle{m, inner}, Radial({m.x, m.y - inner * 0.35f}, inner * 1.3f, Lighter(look.background, 0.3f),
                                  Darker(look.background, 0.35f)));
  Sticker st;
  st.shadow = {0, 0, 0, 0.45f};
  st.shadowOffset = {0, f * 0.018f};
  st.shadowBlur = f * 0.03f;
  if (look.emoji.empty()) {
    st.halo = Rgb(0x1c1d22);
    st.haloRadius = 3;
    DrawText(c, "?", static_cast<int>(f * 0.5f), m, Rgb(0xd8d9dd), st);
  } else {
    // The dragon's head is wide and short: it gets more width, cut to the frame's opening, so
    // it fills the frame as a face does.
    Canvas face = EmojiAt(look.emoji, inner * (look.crown ? 1.85f : 1.38f));
    if (look.tint > 0) Colorize(face, Art::Colour(look.colour), look.tint, look.colour == 1 ? 0.35f : 0.1f);
    if (look.crown) {
      Canvas layer(s, s);
      DrawSticker(layer, face, {m.x + f * 0.02f, m.y + f * 0.02f}, st);
      layer.ClipTo(Circle{m, inner});
      c.Draw(layer, 0, 0);
    } else {
      DrawSticker(c, face, {m.x, m.y + f * 0.01f}, st);
    }
  }
  // A thin light line on the inner edge, the glint of the frame.
  c.Fill(Ring{m, inner + f * 0.012f, f * 0.004f}, Solid({1, 1, 1, 0.35f}));
  if (look.colour >= 0) {
    Vec2 b = Polar(m, r * 0.86f, 135);
    float br = f * 0.12f;
    Color col = Art::Colour(look.colour);
    c.Fill(Circle{b, br}, Solid(Rgb(0x1c1712)));
    c.Fill(Circle{b, br - 2.5f}, Radial({b.x, b.y - br * 0.3f}, br * 1.2f, Lighter(col, 0.4f), Darker(col, 0.2f)));
    Sticker badge;
    badge.halo = WithAlpha(Lighter(col, 0.85f), 0.95f);
    badge.haloRadius = 2;
    DrawColourSymbol(c, look.colour, b, br * 1.3f, badge);
  }
  return c.ToSprite(kPpu);
}

}  // namespace

Sprite Art::Portrait(int index) {
  if (index < 0 || index >= kPortraits) index = -1;
  return CachedOfSize("portrait:" + std::to_string(index), SizeOf(kPortraitSize, kPortraitSize),
                      [index] { return MakePortrait(LookOf(index)); });
}

Sprite Art::EnemyPortrait(int index) {
  if (index < 0 || index >= kBossFirst) return Portrait(index);  // a boss's portrait is an enemy's already
  return CachedOfSize("portrait.enemy:" + std::to_string(index), SizeOf(kPortraitSize, kPortraitSize),
                      [index] { return MakePortrait(FoeLook(index)); });
}

Sprite Art::StunMark() {
  return CachedOfSize("stun-mark", SizeOf(kStunMarkSize, kStunMarkSize), [] {
    const int s = Px(kStunMarkSize);
    const float f = static_cast<float>(s);
    Canvas c(s, s);
    Vec2 m = c.Centre();
    float r = f * 0.46f;
    DropShadow(c, Circle{m, r}, {0, f * 0.02f}, f * 0.04f, {0, 0, 0, 0.55f});
    c.Fill(Circle{m, r}, Solid(Rgb(0xf0c040)));
    c.Fill(Circle{m, r - f * 0.06f}, Radial({m.x, m.y - r * 0.3f}, r * 1.3f, Rgb(0x5a3f9a), Rgb(0x22143f)));
    Sticker st;
    st.shadow = {0, 0, 0, 0.4f};
    st.shadowOffset = {0, f * 0.02f};
    st.shadowBlur = f * 0.03f;
    DrawEmoji(c, "💫", m, r * 1.45f, st);
    return c.ToSprite(kPpu);
  });
}
