// The colour of every index and its symbol: what tells the four die colours and gray apart.
#include <algorithm>
#include <array>
#include <string_view>

#include "game/art/Art.h"
#include "game/art/ArtKit.h"

using namespace eng;

namespace {

// Chosen so that their brightness differs as well as their hue (yellow lightest, then green,
// red, blue), for players who see little of the hue; each carries a symbol besides.
constexpr std::array<Color, 5> kColours = {{
    {0.86f, 0.26f, 0.20f, 1},  // red
    {0.96f, 0.77f, 0.17f, 1},  // yellow
    {0.34f, 0.71f, 0.34f, 1},  // green
    {0.16f, 0.37f, 0.82f, 1},  // blue
    {0.56f, 0.57f, 0.60f, 1},  // gray
}};
// For red-green colour blindness: vermilion, lemon, turquoise and indigo differ in brightness
// and along the blue-yellow axis that deuteranopia and protanopia keep.
constexpr std::array<Color, 5> kColourBlindColours = {{
    {0.72f, 0.28f, 0.02f, 1},  // red
    {1.00f, 0.96f, 0.25f, 1},  // yellow
    {0.00f, 0.72f, 0.62f, 1},  // green
    {0.17f, 0.17f, 0.60f, 1},  // blue
    {0.56f, 0.57f, 0.60f, 1},  // gray
}};
bool gColourBlind = false;
constexpr float kColourBlindSymbolScale = 1.2f;

constexpr std::array<std::string_view, 5> kSymbols = {"🔥", "⚡", "🌿", "💧", ""};

}  // namespace

Color Art::Colour(int colour) { return (gColourBlind ? kColourBlindColours : kColours)[colour >= 0 && colour < 5 ? colour : 4]; }
void Art::UseColourBlindPalette(bool on) { gColourBlind = on; }
bool Art::colourBlind() { return gColourBlind; }
std::string_view Art::Symbol(int colour) { return kSymbols[colour >= 0 && colour < 5 ? colour : 4]; }

namespace artkit {

using namespace eng::art;

void DrawColourSymbol(Canvas& dst, int colour, Vec2 c, float size, const Sticker& given) {
  std::string_view sym = Art::Symbol(colour);
  Sticker style = given;
  if (gColourBlind) {  // the symbol carries more of the telling apart: larger, on a dark ring
    size *= kColourBlindSymbolScale;
    style.halo = Color{0.08f, 0.08f, 0.1f, 0.9f};
    style.haloRadius = std::max(given.haloRadius, size * 0.09f);
  }
  if (!sym.empty()) {
    DrawEmoji(dst, sym, c, size, style);
    return;
  }
  // Gray: a faceted diamond, light over dark, so it reads as a mark of its own.
  float r = size * 0.5f;
  Canvas mark(static_cast<int>(size) + 4, static_cast<int>(size) + 4);
  Vec2 m = mark.Centre();
  StarShape outer = Regular(m, r, 4);
  mark.Fill(outer, Solid(Rgb(0x3a3d44)));
  mark.Fill(Regular(m, r - 4, 4), Linear({m.x - r, m.y - r}, {m.x + r, m.y + r}, Rgb(0xf2f3f5), Rgb(0x9a9ea6)));
  mark.Fill(Regular(m, r * 0.42f, 4), Solid(Rgb(0x5d626b)));
  DrawSticker(dst, mark, c, style);
}

}  // namespace artkit
