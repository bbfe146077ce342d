#pragma once
// Text and emoji onto canvases. Emoji come from the colour emoji font at its one bitmap size
// and are shrunk by area averaging, which keeps them crisp at icon sizes; text is rendered at
// the size wanted. Both can carry a halo (a rim of colour around the silhouette) and a soft
// shadow, which is what keeps a symbol readable on any background colour.
#include <string_view>

#include "engine/art/Canvas.h"
#include "engine/core/Math.h"

namespace eng::art {

struct Sticker {
  Color halo = Color::Clear();
  float haloRadius = 0;           // pixels
  Color shadow = Color::Clear();  // a blurred copy of the silhouette, drawn first
  Vec2 shadowOffset{0, 0};
  float shadowBlur = 4;
  float opacity = 1;
};

// The emoji at the font's size, cropped to its ink; made once. Empty if it cannot be rendered.
Canvas EmojiMaster(std::string_view utf8);
// The emoji shrunk so that its longer side is `size` pixels.
Canvas EmojiAt(std::string_view utf8, float size);
// A picture (premultiplied) centred on `c`, with the sticker's halo and shadow.
void DrawSticker(Canvas& dst, const Canvas& picture, Vec2 c, const Sticker& style = {});
// An emoji fitted into a square of side `size` centred on `c`.
void DrawEmoji(Canvas& dst, std::string_view utf8, Vec2 c, float size, const Sticker& style = {});

// The ink of a line of text, cropped to the ink; empty for empty text.
Mask TextMask(std::string_view utf8, int pixelSize);
// The advance width of a line of text, without rendering it.
int TextWidth(std::string_view utf8, int pixelSize);
// `mask` painted in one colour: the premultiplied picture DrawSticker takes.
Canvas Tinted(const Mask& mask, Color fill);
// Text in `fill` with its ink centred on `c`.
void DrawText(Canvas& dst, std::string_view utf8, int pixelSize, Vec2 c, Color fill, const Sticker& style = {});

void ClearGlyphCache();

}  // namespace eng::art
