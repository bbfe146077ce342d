// The tutorial cards. Every card has the same frame: a title with page dots, a picture on the
// left, numbered steps on the right and a click hint at the bottom; only the picture and the
// words change. Pictures are composed from the game's own art (dice faces, slots, badges,
// portraits, buttons) so a card shows exactly what the player is about to meet.
#include "game/tutorial/QACards.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "game/art/Art.h"
#include "engine/app/Browser.h"
#include "engine/art/Canvas.h"
#include "engine/art/Glyphs.h"
#include "engine/art/PictureCache.h"
#include "engine/art/Shapes.h"
#include "game/model/Texts.h"
#include "game/tutorial/Topics.h"

namespace {

using namespace eng::art;

using eng::Color;
using eng::Vec2;

constexpr int W = QACards::kWidth, H = QACards::kHeight;
constexpr float kPpu = W / Art::kFieldWidth;

// Layout, in card pixels.
constexpr float kPicX0 = 70, kPicY0 = 205, kPicX1 = 880, kPicY1 = 775;  // the picture
constexpr float kTextX0 = 930, kTextX1 = 1530;                          // the steps
constexpr int kTitlePx = 84, kStepPx = 46, kHintPx = 42;

enum Colour { kRed = 0, kYellow = 1, kGreen = 2, kBlue = 3 };

const Color kInk = Rgb(0x3a2614);
const Color kParchment = Rgb(0xf4e7c6);
const Color kWood = Rgb(0x8a5a2b);
const Color kGold = Rgb(0xf2c14e);
const Color kCream = Rgb(0xfff6dc);

// ---- Pictures from sprites -------------------------------------------------------------------

Canvas FromSprite(const eng::Sprite& sprite) { return Canvas::FromSprite(sprite); }

Canvas Scaled(const Canvas& src, float width) {
  if (src.empty()) return {};
  int w = std::max(1, static_cast<int>(std::lround(width)));
  int h = std::max(1, static_cast<int>(std::lround(width * src.height() / src.width())));
  return Resampled(src, w, h);
}

// Turned clockwise by `degrees` about its centre, bilinear, on a canvas big enough to hold it.
Canvas Rotated(const Canvas& src, float degrees) {
  if (src.empty() || degrees == 0) return src;
  float a = degrees * eng::kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
  int side = static_cast<int>(std::ceil(std::hypot(src.width(), src.height()))) + 2;
  Canvas out(side, side);
  Vec2 mid{side * 0.5f, side * 0.5f}, smid = src.Centre();
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      float dx = x + 0.5f - mid.x, dy = y + 0.5f - mid.y;
      float sx = cs * dx + sn * dy + smid.x - 0.5f, sy = -sn * dx + cs * dy + smid.y - 0.5f;
      int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      float fx = sx - x0, fy = sy - y0;
      float* o = out.Pixel(x, y);
      for (int k = 0; k < 4; ++k) {
        int px = x0 + (k & 1), py = y0 + (k >> 1);
        if (px < 0 || py < 0 || px >= src.width() || py >= src.height()) continue;
        float wgt = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
        const float* s = src.Pixel(px, py);
        for (int i = 0; i < 4; ++i) o[i] += s[i] * wgt;
      }
    }
  return out;
}

Sticker Shadowed(float blur = 8, float offset = 6, float alpha = 0.4f) {
  Sticker st;
  st.shadow = {0, 0, 0, alpha};
  st.shadowOffset = {offset * 0.5f, offset};
  st.shadowBlur = blur;
  return st;
}

// A sprite `width` pixels wide, centred on `c`, turned by `degrees`.
void Put(Canvas& dst, const eng::Sprite& sprite, Vec2 c, float width, float degrees = 0,
         const Sticker& style = Shadowed()) {
  DrawSticker(dst, Rotated(Scaled(FromSprite(sprite), width), degrees), c, style);
}

// ---- Text ------------------------------------------------------------------------------------

// The kit crops text to its ink, which would move a line up or down with the letters it holds.
// So every line is measured beside a capital H: the two are cropped together, and lines of one
// size placed by their H's middle row share a baseline whatever letters they hold.
struct LineInk {
  Mask ink;           // the line's own ink, cropped
  int dx = 0, dy = 0; // its top left from the pen: where the line starts, at the capitals' middle row
  float advance = 0;  // the width the font gives the line
};

LineInk MeasureLine(std::string_view text, int px) {
  constexpr std::string_view kH = "H", kProbe = "H ";
  LineInk line;
  if (text.empty()) return line;
  const Mask h = TextMask(kH, px);
  const Mask both = TextMask(std::string(kProbe) + std::string(text), px);
  if (h.empty() || both.width() <= h.width()) return line;
  // The H is the leftmost ink: its columns are its own width, its rows those with ink there.
  int top = both.height(), bottom = 0;
  for (int y = 0; y < both.height(); ++y)
    for (int x = 0; x < h.width(); ++x)
      if (both.At(x, y) > 0.01f) top = std::min(top, y), bottom = std::max(bottom, y + 1);
  Box rest = both.Cropped(Box{h.width(), 0, both.width(), both.height()}).InkBounds(0.01f);
  if (rest.empty() || bottom <= top) return line;
  rest.x0 += h.width();
  rest.x1 += h.width();
  line.ink = both.Cropped(rest);
  // The H has equal room either side, so the line's pen starts where the probe's advance ends.
  const int pen = TextWidth(kProbe, px) - (TextWidth(kH, px) - h.width() + 1) / 2;
  line.dx = rest.x0 - pen;
  line.dy = rest.y0 - (top + bottom) / 2;
  line.advance = static_cast<float>(TextWidth(text, px));
  return line;
}

enum class Align { Left, Centre };

// Draws one line starting at x (or with its width centred on x), the middle row of its capitals
// on y.
void Write(Canvas& dst, std::string_view text, int px, Vec2 at, Color fill, Align align = Align::Left,
           const Sticker& style = {}) {
  LineInk line = MeasureLine(text, px);
  if (line.ink.empty()) return;
  const float start = align == Align::Left ? at.x : at.x - line.advance * 0.5f;
  const Vec2 topLeft{static_cast<float>(std::lround(start) + line.dx),
                     static_cast<float>(std::lround(at.y) + line.dy)};
  const Vec2 half{line.ink.width() * 0.5f, line.ink.height() * 0.5f};
  DrawSticker(dst, Tinted(line.ink, fill), topLeft + half, style);
}

// Breaks `text` into lines no wider than `room` pixels: between words, or between any two CJK
// characters, but never before closing punctuation.
std::vector<std::string> WrapPart(std::string_view text, int px, float room);

// A line feed breaks where the words call for it (Chinese, which has no spaces to break at);
// what is still too wide is broken to fit.
std::vector<std::string> Wrap(std::string_view text, int px, float room) {
  std::vector<std::string> lines;
  for (size_t from = 0;;) {
    size_t nl = text.find('\n', from);
    for (std::string& l : WrapPart(text.substr(from, nl == std::string_view::npos ? nl : nl - from), px, room))
      lines.push_back(std::move(l));
    if (nl == std::string_view::npos) return lines;
    from = nl + 1;
  }
}

std::vector<std::string> WrapPart(std::string_view text, int px, float room) {
  std::vector<std::string> units;  // pieces that stay together
  auto isCjk = [](uint32_t cp) { return cp >= 0x2E80; };
  auto isClosing = [](uint32_t cp) {
    return cp == 0xFF0C || cp == 0x3002 || cp == 0x3001 || cp == 0xFF1A || cp == 0xFF1B || cp == 0xFF01 ||
           cp == 0xFF1F || cp == 0xFF09 || cp == ',' || cp == '.' || cp == ':' || cp == '!' || cp == '?';
  };
  std::string word;
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    uint32_t cp = len == 1 ? b : b & (0x3F >> (len - 1));
    for (int k = 1; k < len && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    std::string ch(text.substr(i, len));
    i += len;
    if (isClosing(cp) && !units.empty() && word.empty()) {
      units.back() += ch;
    } else if (isCjk(cp) && !isClosing(cp)) {
      if (!word.empty()) units.push_back(std::move(word)), word.clear();
      units.push_back(ch);
    } else if (cp == ' ') {
      word += ch;
      units.push_back(std::move(word)), word.clear();
    } else {
      word += ch;
    }
  }
  if (!word.empty()) units.push_back(std::move(word));
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& u : units) {
    std::string next = line + u;
    std::string trimmed = next.substr(0, next.find_last_not_of(' ') + 1);
    if (!line.empty() && TextWidth(trimmed, px) > room) {
      lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
      line = u;
    } else {
      line = std::move(next);
    }
  }
  if (!line.empty()) lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  return lines;
}

// ---- Drawing pieces --------------------------------------------------------------------------

Vec2 Bezier(Vec2 a, Vec2 ctl, Vec2 b, float t) {
  float u = 1 - t;
  return a * (u * u) + ctl * (2 * u * t) + b * (t * t);
}

// A curved arrow from `a` to `b` bowing through `ctl`, in `colour` with a dark rim, solid or
// dashed.
void Arrow(Canvas& dst, Vec2 a, Vec2 ctl, Vec2 b, Color colour, float width = 9, bool dashed = false) {
  constexpr int kSteps = 40;
  Vec2 tip = b, back = Bezier(a, ctl, b, 0.88f);
  Vec2 dir = tip - back;
  float len = std::max(dir.Length(), 1e-3f);
  dir = dir * (1 / len);
  Vec2 side{-dir.y, dir.x};
  float head = width * 3.2f;
  Vec2 base = tip - dir * head;
  Polygon arrowHead{{tip, base + side * (head * 0.62f), base - side * (head * 0.62f)}};
  for (int pass = 0; pass < 2; ++pass) {
    Color c = pass == 0 ? Darker(colour, 0.6f) : colour;
    float r = pass == 0 ? width * 0.5f + 3 : width * 0.5f;
    for (int i = 0; i < kSteps; ++i) {
      if (dashed && (i % 4) >= 2) continue;
      float t0 = 0.86f * i / kSteps, t1 = 0.86f * (i + 1) / kSteps;
      dst.Fill(Segment{Bezier(a, ctl, b, t0), Bezier(a, ctl, b, t1), r}, Solid(c));
    }
    if (pass == 0)
      dst.Fill(Offset<Polygon>{arrowHead, 3}, Solid(c));
    else
      dst.Fill(arrowHead, Solid(c));
  }
}

// A straight arrow.
void Arrow(Canvas& dst, Vec2 a, Vec2 b, Color colour, float width = 9, bool dashed = false) {
  Arrow(dst, a, (a + b) * 0.5f, b, colour, width, dashed);
}

void Glow(Canvas& dst, Vec2 c, float r, Color colour) {
  dst.FillSoft(Circle{c, r}, Solid(WithAlpha(colour, 0.55f)), r * 0.45f);
}

// A pointing hand, as a pointer hint.
void Hand(Canvas& dst, Vec2 c, float size) { DrawEmoji(dst, "👆", c, size, Shadowed(6, 4, 0.45f)); }

// A die face with a shadow: a die seen from the camera.
void Die(Canvas& dst, int colour, Vec2 c, float size, float degrees = 0) {
  Put(dst, Art::DieFace(colour), c, size, degrees, Shadowed(size * 0.08f, size * 0.08f, 0.45f));
}

// Short motion strokes trailing behind a moving thing, away from `dir`.
void Motion(Canvas& dst, Vec2 c, Vec2 dir, float size, Color colour) {
  float len = std::max(dir.Length(), 1e-3f);
  Vec2 d = dir * (1 / len), side{-d.y, d.x};
  for (int k = -1; k <= 1; ++k) {
    Vec2 from = c - d * (size * 0.7f) + side * (k * size * 0.28f);
    dst.Fill(Segment{from, from - d * (size * (0.55f - 0.12f * std::abs(k))), 4}, Solid(WithAlpha(colour, 0.8f)));
  }
}

// A die's six faces laid out two rows of three; `fresh` marks recoloured faces.
void DieNet(Canvas& dst, const std::array<int, 6>& faces, const std::array<bool, 6>& fresh, Vec2 c, float face) {
  for (int i = 0; i < 6; ++i) {
    Vec2 at{c.x + (i % 3 - 1) * face * 1.08f, c.y + (i / 3 - 0.5f) * face * 1.08f};
    Put(dst, Art::DieFace(faces[i]), at, face, 0, Shadowed(3, 3, 0.3f));
    if (fresh[i])
      dst.Fill(Outline<RoundRect>{{at, {face * 0.5f + 3, face * 0.5f + 3}, face * 0.16f}, 3.5f}, Solid(kCream));
  }
}

// The soft shadow of a rounded box, offset.
void BoxShadow(Canvas& dst, RoundRect box, Vec2 offset, float blur, Color shadow) {
  box.c = box.c + offset;
  dst.FillSoft(box, Solid(shadow), blur);
}

// A tick or a cross on a white disc: whether a die may go where it is dropped.
void Verdict(Canvas& dst, Vec2 c, bool yes) {
  Color rim = yes ? Rgb(0x2f7a33) : Rgb(0xa3261c);
  dst.Fill(Circle{c, 27}, Solid(rim));
  dst.Fill(Circle{c, 22}, Solid(Rgb(0xffffff)));
  if (yes) {
    dst.Fill(Segment{c + Vec2{-11, 1}, c + Vec2{-3, 9}, 4.5f}, Solid(rim));
    dst.Fill(Segment{c + Vec2{-3, 9}, c + Vec2{12, -9}, 4.5f}, Solid(rim));
  } else {
    dst.Fill(Segment{c + Vec2{-9, -9}, c + Vec2{9, 9}, 4.5f}, Solid(rim));
    dst.Fill(Segment{c + Vec2{-9, 9}, c + Vec2{9, -9}, 4.5f}, Solid(rim));
  }
}

// A rounded frame marking a choice.
void Frame(Canvas& dst, Vec2 c, Vec2 half, Color colour = kGold, float width = 6) {
  dst.Fill(Outline<RoundRect>{{c, half, 18}, width + 2.5f}, Solid(Darker(colour, 0.55f)));
  dst.Fill(Outline<RoundRect>{{c, half, 18}, width}, Solid(colour));
}

// A labelled button of the game's own style.
void Button(Canvas& dst, std::string_view text, Vec2 c, float widthUnits, Art::Scheme scheme) {
  Put(dst, Art::Button(text, widthUnits, 0.8f, scheme), c, widthUnits * kPpu);
}

// A number popping off something: damage, a bonus.
void Pop(Canvas& dst, std::string_view text, Vec2 c, Color fill, int px = 64) {
  Sticker st;
  st.halo = Darker(fill, 0.75f);
  st.haloRadius = 5;
  st.shadow = {0, 0, 0, 0.4f};
  st.shadowOffset = {2, 4};
  Write(dst, text, px, c, fill, Align::Centre, st);
}

// ---- The pictures ----------------------------------------------------------------------------

struct Area {
  float x0, y0, x1, y1;
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  // A point by fractions of the area.
  Vec2 at(float fx, float fy) const { return {x0 + fx * w(), y0 + fy * h()}; }
};

void MapPicture(Canvas& c, const Area& a) {
  // A fork: three coloured roads from the party's node; the die came up green, so the party
  // takes the green road.
  Vec2 start = a.at(0.2f, 0.42f);
  const std::array<Vec2, 3> ends = {a.at(0.78f, 0.16f), a.at(0.84f, 0.46f), a.at(0.78f, 0.76f)};
  const std::array<int, 3> roadColour = {kRed, kGreen, kBlue};
  const std::array<int, 3> kind = {0, 2, 4};  // enemy, treasure, training
  for (int i = 0; i < 3; ++i) {
    bool chosen = roadColour[i] == kGreen;
    Color col = Art::Colour(roadColour[i]);
    if (chosen) c.FillSoft(Segment{start, ends[i], 20}, Solid(WithAlpha(kCream, 0.7f)), 10);
    c.Fill(Segment{start, ends[i], chosen ? 10.0f : 7.0f}, Solid(Darker(col, 0.45f)));
    c.Fill(Segment{start, ends[i], chosen ? 7.0f : 4.5f}, Solid(chosen ? col : Mix(col, kParchment, 0.35f)));
    Put(c, Art::RoadMarker(roadColour[i]), start + (ends[i] - start) * 0.55f, chosen ? 72.0f : 58.0f);
  }
  Put(c, Art::NodeIcon(6), start, 120);
  for (int i = 0; i < 3; ++i) Put(c, Art::NodeIcon(kind[i]), ends[i], roadColour[i] == kGreen ? 118.0f : 100.0f);
  // The party on its way along the green road.
  Vec2 token = start + (ends[1] - start) * 0.3f;
  Motion(c, token + Vec2{-14, 0}, ends[1] - start, 44, kCream);
  Put(c, Art::Portrait(0), token, 92);
  // The flicked die, its path and where it came to rest.
  Vec2 from = a.at(0.1f, 0.88f), rest = a.at(0.47f, 0.86f);
  Arrow(c, from + Vec2{20, -24}, a.at(0.28f, 0.62f), rest + Vec2{-62, -16}, kCream, 8, true);
  Die(c, kGreen, rest, 104);
  Hand(c, from + Vec2{0, 10}, 84);
  // The colour on top picks the road: a light line from the die to the green marker.
  Arrow(c, rest + Vec2{40, -54}, a.at(0.62f, 0.62f), start + (ends[1] - start) * 0.55f + Vec2{0, 44},
        Art::Colour(kGreen), 7);
}

void RollPicture(Canvas& c, const Area& a) {
  // Dice tumbling onto the table, then one settled die dragged to the slot of its colour.
  const std::array<int, 4> colours = {kRed, kBlue, kYellow, kGreen};
  const std::array<float, 4> angle = {-18, 24, 10, -6};
  for (int i = 0; i < 4; ++i) {
    Vec2 at = a.at(0.16f + 0.2f * i, 0.2f + (i % 2) * 0.1f);
    if (i < 3) Motion(c, at, {0.6f, 1}, 56, kCream);
    Die(c, colours[i], at, 92, angle[i]);
  }
  // A party member with its cost slots: red, then green.
  Vec2 member = a.at(0.3f, 0.74f);
  Put(c, Art::Portrait(0), member, 150);
  Vec2 slotRed = a.at(0.58f, 0.72f), slotGreen = a.at(0.76f, 0.72f);
  Put(c, Art::Slot(kRed, Art::SlotState::Open), slotRed, 118);
  Put(c, Art::Slot(kGreen, Art::SlotState::Open), slotGreen, 118);
  // The settled red die on its way to the red slot.
  Vec2 held = a.at(0.12f, 0.5f) + Vec2{0, 20};
  Arrow(c, held + Vec2{56, 8}, a.at(0.4f, 0.42f), slotRed + Vec2{-30, -66}, kCream, 9, true);
  Die(c, kRed, held, 96);
  Hand(c, held + Vec2{30, 50}, 80);
  // A slot takes only its own colour.
  Verdict(c, slotRed + Vec2{52, -54}, true);
  Verdict(c, slotGreen + Vec2{52, -54}, false);
}

void SkillPicture(Canvas& c, const Area& a, Lang lang) {
  // A full row of slots fires the member's skill at the enemy; then the turn is ended.
  Vec2 member = a.at(0.22f, 0.36f), enemy = a.at(0.8f, 0.3f);
  Glow(c, member, 100, kGold);
  Put(c, Art::Portrait(0), member, 160);
  Put(c, Art::Slot(kRed, Art::SlotState::Filled), member + Vec2{-55, 130}, 104);
  Put(c, Art::Slot(kGreen, Art::SlotState::Filled), member + Vec2{55, 130}, 104);
  Put(c, Art::Portrait(14), enemy, 160);
  Arrow(c, member + Vec2{90, -40}, a.at(0.5f, 0.08f), enemy + Vec2{-118, -14}, kGold, 12);
  c.Fill(Star(enemy + Vec2{-78, 0}, 44, 20, 8, 10), Solid(WithAlpha(kGold, 0.9f)));
  Pop(c, "-6", enemy + Vec2{70, -80}, Rgb(0xff6b5b), 70);
  // End the turn once the dice are spent.
  Vec2 button = a.at(0.68f, 0.82f);
  Button(c, texts::Say(lang, "tutorial.button.end_turn"), button, 3.0f, Art::Scheme::Red);
  Hand(c, button + Vec2{70, 56}, 80);
}

constexpr std::array<int, 6> kDieFaces = {kRed, kGreen, kBlue, kYellow, kRed, kGreen};
constexpr std::array<bool, 6> kNoneFresh = {false, false, false, false, false, false};

void ChooseDiePicture(Canvas& c, const Area& a) {
  // The party's dice in a row; one is picked.
  const std::array<int, 4> shown = {kRed, kBlue, kGreen, kYellow};
  for (int i = 0; i < 4; ++i) {
    Vec2 at = a.at(0.16f + 0.227f * i, i == 1 ? 0.3f : 0.38f);
    if (i == 1) Frame(c, at, {78, 78});
    Die(c, shown[i], at, 112, i == 1 ? 0 : (i % 2 ? 8 : -8));
  }
  Hand(c, a.at(0.39f, 0.3f) + Vec2{30, 96}, 90);
  // ... and it is shown with all six of its faces.
  Arrow(c, a.at(0.39f, 0.5f), a.at(0.45f, 0.62f), a.at(0.5f, 0.66f), kCream, 8);
  DieNet(c, kDieFaces, kNoneFresh, a.at(0.5f, 0.82f), 78);
}

void ProposalsPicture(Canvas& c, const Area& a) {
  // Four proposals, two faces recoloured in each; the second is chosen.
  const std::array<std::pair<int, std::pair<int, int>>, 4> props = {{
      {kYellow, {0, 4}}, {kBlue, {1, 5}}, {kRed, {2, 3}}, {kGreen, {3, 4}}}};
  for (int p = 0; p < 4; ++p) {
    std::array<int, 6> faces = kDieFaces;
    std::array<bool, 6> fresh = kNoneFresh;
    faces[props[p].second.first] = faces[props[p].second.second] = props[p].first;
    fresh[props[p].second.first] = fresh[props[p].second.second] = true;
    Vec2 at = a.at(p % 2 ? 0.74f : 0.26f, p / 2 ? 0.74f : 0.27f);
    c.Fill(RoundRect{at, {172, 112}, 20}, Solid(WithAlpha(Rgb(0x1b1b24), 0.35f)));
    if (p == 1) Frame(c, at, {172, 112});
    DieNet(c, faces, fresh, at, 88);
  }
  Hand(c, a.at(0.74f, 0.27f) + Vec2{130, 100}, 88);
}

void ConfirmPicture(Canvas& c, const Area& a, Lang lang) {
  // Before, after, and the change button that makes it so.
  std::array<int, 6> after = kDieFaces;
  std::array<bool, 6> fresh = kNoneFresh;
  after[1] = after[5] = kBlue;
  fresh[1] = fresh[5] = true;
  DieNet(c, kDieFaces, kNoneFresh, a.at(0.23f, 0.32f), 74);
  Arrow(c, a.at(0.44f, 0.32f), a.at(0.56f, 0.32f), kCream, 12);
  DieNet(c, after, fresh, a.at(0.77f, 0.32f), 74);
  Vec2 change = a.at(0.32f, 0.78f), leave = a.at(0.74f, 0.78f);
  Button(c, texts::Say(lang, "tutorial.button.change"), change, 3.0f, Art::Scheme::Green);
  Button(c, texts::Say(lang, "tutorial.button.leave"), leave, 2.6f, Art::Scheme::Gray);
  Hand(c, change + Vec2{70, 56}, 84);
}

constexpr std::array<int, 2> kCandidates = {7, 12};   // a ninja and an angel offer to join
constexpr std::array<int, 4> kParty = {0, 1, 2, 3};

void Candidate(Canvas& c, int portrait, Vec2 at, float size, float dim = 0) {
  c.Fill(RoundRect{at, {size * 0.62f, size * 0.72f}, 22}, Solid(WithAlpha(kCream, 0.16f)));
  Put(c, Art::Portrait(portrait), at, size);
  if (dim > 0) c.Fill(RoundRect{at, {size * 0.62f, size * 0.72f}, 22}, Solid({0.1f, 0.1f, 0.14f, dim}));
}

void OfferPicture(Canvas& c, const Area& a) {
  Candidate(c, kCandidates[0], a.at(0.28f, 0.42f), 220);
  Candidate(c, kCandidates[1], a.at(0.72f, 0.42f), 220);
  DrawEmoji(c, "✨", a.at(0.5f, 0.2f), 70);
  DrawEmoji(c, "✨", a.at(0.5f, 0.64f), 54);
  // Each brings its own cost slots.
  const std::array<std::array<int, 2>, 2> slots = {{{kBlue, kYellow}, {kGreen, kGreen}}};
  for (int k = 0; k < 2; ++k)
    for (int s = 0; s < 2; ++s)
      Put(c, Art::Slot(slots[k][s], Art::SlotState::Open), a.at(k ? 0.72f : 0.28f, 0.86f) + Vec2{(s - 0.5f) * 92, 0}, 84);
}

void PickPicture(Canvas& c, const Area& a) {
  Vec2 chosen = a.at(0.5f, 0.4f);
  Candidate(c, kCandidates[0], a.at(0.16f, 0.5f), 170, 0.5f);
  Glow(c, chosen, 160, kGold);
  Candidate(c, kCandidates[1], chosen, 250);
  Frame(c, chosen, {250 * 0.62f + 10, 250 * 0.72f + 10});
  Arrow(c, a.at(0.82f, 0.74f), a.at(0.8f, 0.5f), chosen + Vec2{176, 30}, kCream, 8, true);
  Candidate(c, kCandidates[1], a.at(0.86f, 0.8f), 110, 0.55f);
  Hand(c, chosen + Vec2{60, 150}, 92);
}

void ReplacePicture(Canvas& c, const Area& a, Lang lang) {
  // The recruit takes the place of the member chosen below; or the party leaves as it is.
  Vec2 recruit = a.at(0.5f, 0.2f);
  Glow(c, recruit, 100, kGold);
  Put(c, Art::Portrait(kCandidates[1]), recruit, 150);
  for (int k = 0; k < 4; ++k) {
    Vec2 at = a.at(0.14f + 0.24f * k, 0.6f);
    bool out = k == 2;
    Put(c, Art::Portrait(kParty[k]), at + Vec2{0, out ? -14.0f : 0.0f}, 130);
    if (out) Frame(c, at + Vec2{0, -14}, {80, 80}, Rgb(0xff8a5b));
  }
  Vec2 out = a.at(0.62f, 0.6f) + Vec2{0, -14};
  Arrow(c, recruit + Vec2{72, 30}, a.at(0.66f, 0.2f), out + Vec2{0, -92}, kGold, 12);
  Vec2 change = a.at(0.3f, 0.88f), leave = a.at(0.72f, 0.88f);
  Button(c, texts::Say(lang, "tutorial.button.swap"), change, 2.8f, Art::Scheme::Green);
  Button(c, texts::Say(lang, "tutorial.button.leave"), leave, 2.6f, Art::Scheme::Gray);
  Hand(c, change + Vec2{64, 52}, 80);
}

void TrainingPicture(Canvas& c, const Area& a) {
  // Every member carries one colour; the training die comes up yellow, and yellow's member grows.
  const std::array<int, 4> colour = {kRed, kYellow, kGreen, kBlue};
  const int winner = 1;
  for (int k = 0; k < 4; ++k) {
    Vec2 at = a.at(0.14f + 0.24f * k, 0.66f);
    bool up = k == winner;
    c.Fill(RoundRect{at + Vec2{0, 20}, {84, 126}, 18}, Solid(up ? WithAlpha(kGold, 0.6f) : WithAlpha(kCream, 0.16f)));
    Put(c, Art::Portrait(kParty[k]), at, 130);
    Put(c, Art::DieFace(colour[k]), at + Vec2{0, 104}, 64, 0, Shadowed(3, 3, 0.3f));
    if (up) {
      Pop(c, "+1", at + Vec2{-18, -100}, Rgb(0x8dff7a), 54);
      Vec2 head = at + Vec2{40, -126};
      c.Fill(Polygon{{head, head + Vec2{-18, 22}, head + Vec2{18, 22}}}, Solid(Rgb(0x2f7a33)));
      c.Fill(Segment{head + Vec2{0, 18}, head + Vec2{0, 44}, 6}, Solid(Rgb(0x2f7a33)));
    }
  }
  Vec2 from = a.at(0.12f, 0.22f), rest = a.at(0.5f, 0.2f);
  Hand(c, from + Vec2{0, 24}, 80);
  Arrow(c, from + Vec2{40, -20}, a.at(0.28f, -0.06f), rest + Vec2{-96, -34}, kCream, 8, true);
  Die(c, kYellow, rest, 110, 12);
  Arrow(c, rest + Vec2{26, 64}, a.at(0.45f, 0.36f), a.at(0.38f, 0.66f) + Vec2{30, -150}, Art::Colour(kYellow), 8);
}

// ---- The card --------------------------------------------------------------------------------

struct Topic {
  int first, count;
};
Topic TopicOf(int index) {
  if (index == 0) return {0, 1};
  if (index <= 2) return {1, 2};
  if (index <= 5) return {3, 3};
  if (index <= 8) return {6, 3};
  return {9, 1};
}

eng::Sprite PictureFor(int colourBackdrop) {
  switch (colourBackdrop) {
    case 0: return Art::MapBackground(0);
    case 1: return Art::TableFelt(8.1f, 5.7f);
    default: return Art::Background(Art::Backdrop::Event);
  }
}

// The picture's ground: the backdrop it happens on, covering the area, cropping the longer
// side. Each canvas goes as soon as the next is made: they are megabytes each.
Canvas Ground(int index) {
  const Area pic{kPicX0, kPicY0, kPicX1, kPicY1};
  const int backdrop = index == 0 ? 0 : index <= 2 ? 1 : 2;
  Canvas scaled;
  {
    Canvas bg = FromSprite(PictureFor(backdrop));
    float k = std::max(pic.w() / bg.width(), pic.h() / bg.height());
    scaled = Resampled(bg, static_cast<int>(std::ceil(bg.width() * k)), static_cast<int>(std::ceil(bg.height() * k)));
  }
  Canvas ground(static_cast<int>(pic.w()), static_cast<int>(pic.h()));
  ground.Draw(scaled, (ground.width() - scaled.width()) / 2, (ground.height() - scaled.height()) / 2);
  scaled = Canvas{};
  ground.Fill(RoundRect::FromBox(0, 0, pic.w(), pic.h(), 0), Solid({0, 0, 0, 0.18f}));
  ground.ClipTo(RoundRect::FromBox(0, 0, pic.w(), pic.h(), 26));
  return ground;
}

eng::Sprite Draw(int index, Lang lang, bool touch) {
  QACards::Words words = QACards::Text(index, lang, touch);
  // The ground is made before the card's own canvas, so their drawing canvases never meet it.
  Canvas ground = words.title.empty() ? Canvas{} : Ground(index);
  Canvas c(W, H);
  const float w = static_cast<float>(W), h = static_cast<float>(H);
  // A dark backdrop, then the parchment card with a wooden rim.
  c.Fill(RoundRect::FromBox(0, 0, w, h, 0), Vertical(0, h, Rgb(0x1f2638), Rgb(0x2d2034)));
  RoundRect card = RoundRect::FromBox(28, 28, w - 28, h - 28, 40);
  BoxShadow(c, card, {0, 10}, 18, {0, 0, 0, 0.5f});
  c.Fill(card, Solid(Darker(kWood, 0.25f)));
  c.Fill(Offset<RoundRect>{card, -10}, Vertical(38, h - 38, Lighter(kParchment, 0.35f), Darker(kParchment, 0.06f)));
  c.Fill(Outline<Offset<RoundRect>>{Offset<RoundRect>{card, -22}, 1.5f}, Solid(WithAlpha(kWood, 0.45f)));

  if (words.title.empty()) return c.ToSprite(kPpu);

  // Title, centred, with one dot per card of the topic.
  Write(c, words.title, kTitlePx, {w * 0.5f, 105}, kInk, Align::Centre);
  Topic topic = TopicOf(index);
  if (topic.count > 1)
    for (int k = 0; k < topic.count; ++k) {
      Vec2 dot{w * 0.5f + (k - (topic.count - 1) * 0.5f) * 34, 170};
      bool here = topic.first + k == index;
      c.Fill(Circle{dot, here ? 10.0f : 8.0f}, Solid(here ? kWood : WithAlpha(kWood, 0.3f)));
    }

  // The picture, on the ground it happens on.
  Area pic{kPicX0, kPicY0, kPicX1, kPicY1};
  BoxShadow(c, RoundRect::FromBox(pic.x0, pic.y0, pic.x1, pic.y1, 26), {0, 6}, 10, {0, 0, 0, 0.35f});
  c.Draw(ground, static_cast<int>(pic.x0), static_cast<int>(pic.y0));
  ground = Canvas{};
  Area inner{pic.x0 + 20, pic.y0 + 20, pic.x1 - 20, pic.y1 - 20};
  switch (index) {
    case 0: MapPicture(c, inner); break;
    case 1: RollPicture(c, inner); break;
    case 2: SkillPicture(c, inner, lang); break;
    case 3: ChooseDiePicture(c, inner); break;
    case 4: ProposalsPicture(c, inner); break;
    case 5: ConfirmPicture(c, inner, lang); break;
    case 6: OfferPicture(c, inner); break;
    case 7: PickPicture(c, inner); break;
    case 8: ReplacePicture(c, inner, lang); break;
    default: TrainingPicture(c, inner); break;
  }
  c.Fill(Outline<RoundRect>{RoundRect::FromBox(pic.x0, pic.y0, pic.x1, pic.y1, 26), 4}, Solid(kWood));

  // The steps: a numbered badge, then the line, wrapped to the column.
  const float badge = 30, textX = kTextX0 + badge * 2 + 18, room = kTextX1 - textX;
  const float lineSkip = kStepPx * 1.38f, gap = kStepPx * 0.75f;
  std::vector<std::vector<std::string>> wrapped;
  float total = 0;
  for (const std::string& line : words.lines) {
    wrapped.push_back(Wrap(line, kStepPx, room));
    total += wrapped.back().size() * lineSkip;
  }
  total += gap * (wrapped.size() - 1);
  float y = (kPicY0 + kPicY1) * 0.5f - total * 0.5f + lineSkip * 0.5f;
  for (size_t i = 0; i < wrapped.size(); ++i) {
    Vec2 b{kTextX0 + badge, y};
    c.Fill(Circle{b, badge}, Solid(kWood));
    Write(c, std::to_string(i + 1), 40, b, kCream, Align::Centre);
    for (const std::string& part : wrapped[i]) {
      Write(c, part, kStepPx, {textX, y}, kInk);
      y += lineSkip;
    }
    y += gap;
  }

  // The hint to click, on a wooden pill at the bottom right.
  const bool last = tutorial::IsLastCard(index);
  float hintW = static_cast<float>(TextWidth(words.hint, kHintPx)) + 110;
  RoundRect pill{{kTextX1 - hintW * 0.5f, 808}, {hintW * 0.5f, 38}, 38};
  BoxShadow(c, pill, {0, 4}, 6, {0, 0, 0, 0.35f});
  c.Fill(pill, Solid(last ? Rgb(0x3f8a46) : kWood));
  float tx = kTextX1 - hintW + 34;
  Write(c, words.hint, kHintPx, {tx, 808}, kCream);
  // A play triangle after the words.
  float ax = kTextX1 - 44;
  c.Fill(Polygon{{{ax + 14, 808}, {ax - 8, 794}, {ax - 8, 822}}}, Solid(kCream));
  return c.ToSprite(kPpu);
}

}  // namespace

QACards::Words QACards::Text(int index, Lang lang, bool touch) {
  if (index < 0 || index >= kCount) return {};
  // tutorial.card<N>.title, its steps .step1 to .step3 (the cards that have two lack the third)
  // and the hint that leads on or starts play.
  const std::string card = "tutorial.card" + std::to_string(index) + ".";
  Words words{texts::Say(lang, card + "title"), {},
              texts::SayFor(lang, tutorial::IsLastCard(index) ? "tutorial.start" : "tutorial.next", touch)};
  for (int step = 1; step <= 3; ++step)
    if (std::string key = card + "step" + std::to_string(step); texts::Has(key))
      words.lines.push_back(texts::SayFor(lang, key, touch));
  return words;
}

eng::Sprite QACards::Card(int index, Lang lang) {
  // Cards are big and slow to draw, so each is made once per language for the whole run; a
  // second game in the same run shares them.
  const int card = index >= 0 && index < kCount ? index : -1;
  const bool touch = eng::browser::TouchFirst();
  return eng::art::CachedOfSize("qa:" + std::to_string(card) + ":" + std::string(Tag(lang)) + (touch ? ":touch" : ""),
                                {W, H, kPpu}, [card, lang, touch] { return Draw(card, lang, touch); });
}
