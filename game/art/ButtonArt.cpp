// Buttons, cards and bar frames: pictures whose size and text the game chooses, made on first
// request for each combination and cached like the rest.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "game/art/Art.h"
#include "game/art/ArtKit.h"

using namespace eng;

namespace {

using namespace eng::art;
using namespace artkit;

Color SchemeColour(Art::Scheme s) {
  static constexpr std::array<Color, 6> kSchemes = {{
      {0.74f, 0.23f, 0.20f, 1},  // red
      {0.86f, 0.62f, 0.12f, 1},  // yellow, deepened so white text holds on it
      {0.25f, 0.57f, 0.29f, 1},  // green
      {0.21f, 0.42f, 0.78f, 1},  // blue
      {0.43f, 0.45f, 0.49f, 1},  // gray
      {0.58f, 0.38f, 0.19f, 1},  // wood
  }};
  int i = static_cast<int>(s);
  return kSchemes[i >= 0 && i < 6 ? i : 5];
}

// Pixels per unit for a picture of this size: as crisp as icons, but never wider than a
// 1600-pixel texture.
float DensityFor(float w, float h, float best) { return std::min(best, 1600.0f / std::max({w, h, 0.01f})); }

std::string SizeKey(float w, float h) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.3f:%.3f", w, h);
  return buf;
}

std::string Trimmed(std::string_view s) {
  size_t a = s.find_first_not_of(" \n"), b = s.find_last_not_of(" \n");
  return a == std::string_view::npos ? std::string{} : std::string(s.substr(a, b - a + 1));
}

// Where a label may be broken in two: at a line feed if it has one, else at spaces and
// next to CJK characters (which may break anywhere).
std::vector<size_t> BreakPoints(std::string_view t) {
  if (size_t nl = t.find('\n'); nl != std::string_view::npos) return {nl};
  std::vector<size_t> starts;
  std::vector<uint32_t> cps;
  for (size_t i = 0; i < t.size();) {
    auto b = static_cast<unsigned char>(t[i]);
    int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    uint32_t cp = len == 1 ? b : b & (0x3F >> (len - 1));
    for (int k = 1; k < len && i + k < t.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3F);
    starts.push_back(i);
    cps.push_back(cp);
    i += len;
  }
  std::vector<size_t> out;
  for (size_t k = 1; k < cps.size(); ++k)
    if (cps[k] == ' ' || cps[k - 1] == ' ' || cps[k] >= 0x2E80 || cps[k - 1] >= 0x2E80) out.push_back(starts[k]);
  return out;
}

// The ink of a label that fits `room` pixels across and `tall` down: one line if it fits at a
// good size, else two lines when that gives bigger text. `px` returns the size used.
Mask LabelInk(const std::string& text, float room, float tall, int& px) {
  int px1 = std::max(8, static_cast<int>(tall * 0.52f));
  int w1 = TextWidth(text, px1);
  bool forced = text.find('\n') != std::string::npos;
  if (w1 > room) px1 = std::max(8, static_cast<int>(px1 * room / w1));
  if (!forced && px1 >= tall * 0.4f) {
    px = px1;
    return TextMask(text, px1);
  }
  // Two lines: the break that makes the longer line shortest.
  int px2 = std::max(8, static_cast<int>(tall * 0.38f));
  std::string best1, best2;
  int bestW = 1 << 30;
  for (size_t at : BreakPoints(text)) {
    std::string a = Trimmed(std::string_view(text).substr(0, at)), b = Trimmed(std::string_view(text).substr(at));
    int w = std::max(TextWidth(a, px2), TextWidth(b, px2));
    if (!a.empty() && !b.empty() && w < bestW) {
      bestW = w;
      best1 = a;
      best2 = b;
    }
  }
  if (bestW == 1 << 30) {
    px = px1;
    return TextMask(forced ? Trimmed(text) : text, px1);
  }
  if (bestW > room) px2 = std::max(8, static_cast<int>(px2 * room / bestW));
  if (!forced && px2 <= px1) {
    px = px1;
    return TextMask(text, px1);
  }
  px = px2;
  Mask l1 = TextMask(best1, px2), l2 = TextMask(best2, px2);
  int gap = static_cast<int>(px2 * 0.2f);
  int lineH = px2;
  Mask out(std::max(l1.width(), l2.width()), 2 * lineH + gap);
  auto place = [&](const Mask& l, int centreY) {
    int ox = (out.width() - l.width()) / 2, oy = centreY - l.height() / 2;
    for (int y = 0; y < l.height(); ++y)
      for (int x = 0; x < l.width(); ++x)
        if (oy + y >= 0 && oy + y < out.height()) out.At(ox + x, oy + y) = std::max(out.At(ox + x, oy + y), l.At(x, y));
  };
  place(l1, lineH / 2);
  place(l2, lineH + gap + lineH / 2);
  return out;
}

Sprite MakeButton(const std::string& text, float wu, float hu, Art::Scheme scheme) {
  float ppu = DensityFor(wu, hu, kPpu);
  const int w = Px(wu, ppu), h = Px(hu, ppu);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Canvas c(w, h);
  Color base = SchemeColour(scheme);
  float lip = std::max(2.0f, fh * 0.07f);  // the darker underside that makes it look pressable
  float radius = std::min(fh * 0.3f, fw * 0.5f);
  float border = std::max(1.5f, fh * 0.03f);
  c.Fill(RoundRect::FromBox(0, 0, fw, fh, radius), Solid(Darker(base, 0.6f)));
  c.Fill(RoundRect::FromBox(border, border, fw - border, fh - lip, radius - border),
         Vertical(0, fh - lip, Lighter(base, 0.3f), Darker(base, 0.08f)));
  c.Fill(RoundRect::FromBox(border * 2, border * 2, fw - border * 2, fh * 0.5f, radius - border * 2), Solid({1, 1, 1, 0.13f}));
  // Text: about half the height, shrunk until it fits between the rounded ends.
  Vec2 centre{fw * 0.5f, (fh - lip) * 0.5f + border * 0.5f};
  float room = fw - 2 * std::max(radius * 0.6f, fh * 0.15f);
  int px = 8;
  Mask ink = LabelInk(text, room, fh - lip, px);
  Sticker st;
  st.halo = WithAlpha(Darker(base, 0.7f), 0.95f);
  st.haloRadius = std::max(1.5f, px * 0.08f);
  st.shadow = {0, 0, 0, 0.35f};
  st.shadowOffset = {0, std::max(1.0f, px * 0.05f)};
  st.shadowBlur = std::max(2.0f, px * 0.06f);
  DrawSticker(c, Tinted(ink, Rgb(0xfffbf0)), centre, st);
  return c.ToSprite(ppu);
}

Sprite MakePanel(float wu, float hu, Art::Scheme scheme) {
  float ppu = DensityFor(wu, hu, 100.0f);
  const int w = Px(wu, ppu), h = Px(hu, ppu);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Canvas c(w, h);
  float radius = std::min({0.18f * ppu, fw * 0.5f, fh * 0.5f});
  float border = std::max(2.0f, 0.05f * ppu);
  RoundRect outer = RoundRect::FromBox(0, 0, fw, fh, radius);
  RoundRect inner = RoundRect::FromBox(border, border, fw - border, fh - border, radius - border);
  if (scheme == Art::Scheme::Wood) {
    c.Fill(outer, Solid(Rgb(0x5a3a1c)));
    c.Fill(inner, Vertical(0, fh, Rgb(0xf4ead2), Rgb(0xe0cfab)));
    c.Fill(Outline<Offset<RoundRect>>{{inner, -border * 0.8f}, 0.8f}, Solid(WithAlpha(Rgb(0x8a6a40), 0.6f)));
  } else {
    Color col = SchemeColour(scheme);
    c.Fill(outer, Solid(WithAlpha(Darker(col, 0.2f), 0.97f)));
    c.Fill(inner, Vertical(0, fh, Rgb(0x23242c, 0.94f), Rgb(0x15161b, 0.94f)));
    c.Fill(Outline<Offset<RoundRect>>{{inner, -border * 0.8f}, 0.8f}, Solid(WithAlpha(Lighter(col, 0.4f), 0.35f)));
  }
  return c.ToSprite(ppu);
}

Sprite MakeBarFrame(float wu, float hu) {
  float ppu = DensityFor(wu, hu, kPpu);
  const int w = Px(wu, ppu), h = Px(hu, ppu);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Canvas c(w, h);
  float t = std::max(2.0f, fh * 0.16f);
  float radius = fh * 0.5f;
  RoundRect box = RoundRect::FromBox(0, 0, fw, fh, radius);
  // A gold band between dark edges; the inside stays clear for the bar.
  c.Fill(Subtract<RoundRect, RoundRect>{box, RoundRect::FromBox(t, t, fw - t, fh - t, radius - t)}, Solid(Rgb(0x20160c)));
  c.Fill(Subtract<RoundRect, RoundRect>{RoundRect::FromBox(1, 1, fw - 1, fh - 1, radius - 1),
                                        RoundRect::FromBox(t - 1, t - 1, fw - t + 1, fh - t + 1, radius - t + 1)},
         Vertical(0, fh, Rgb(0xf2d488), Rgb(0x9a6e26)));
  return c.ToSprite(ppu);
}

}  // namespace

Sprite Art::Button(std::string_view text, float widthUnits, float heightUnits, Scheme scheme) {
  widthUnits = std::max(widthUnits, 0.1f);
  heightUnits = std::max(heightUnits, 0.1f);
  std::string t(text);
  std::string key = "button:" + std::to_string(static_cast<int>(scheme)) + ":" + SizeKey(widthUnits, heightUnits) + ":" + t;
  return CachedOfSize(key, SizeOf(widthUnits, heightUnits, DensityFor(widthUnits, heightUnits, kPpu)),
                      [t, widthUnits, heightUnits, scheme] { return MakeButton(t, widthUnits, heightUnits, scheme); });
}

Sprite Art::Panel(float widthUnits, float heightUnits, Scheme scheme) {
  widthUnits = std::max(widthUnits, 0.1f);
  heightUnits = std::max(heightUnits, 0.1f);
  std::string key = "panel:" + std::to_string(static_cast<int>(scheme)) + ":" + SizeKey(widthUnits, heightUnits);
  return CachedOfSize(key, SizeOf(widthUnits, heightUnits, DensityFor(widthUnits, heightUnits, 100.0f)),
                      [widthUnits, heightUnits, scheme] { return MakePanel(widthUnits, heightUnits, scheme); });
}

Sprite Art::BarFrame(float widthUnits, float heightUnits) {
  widthUnits = std::max(widthUnits, 0.1f);
  heightUnits = std::max(heightUnits, 0.05f);
  return CachedOfSize("barframe:" + SizeKey(widthUnits, heightUnits),
                      SizeOf(widthUnits, heightUnits, DensityFor(widthUnits, heightUnits, kPpu)),
                      [widthUnits, heightUnits] { return MakeBarFrame(widthUnits, heightUnits); });
}
