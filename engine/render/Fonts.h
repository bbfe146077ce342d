#pragma once
// The two fonts of the game, found through fontconfig by what they cover, whatever the locale: a
// Chinese font (WenQuanYi Micro Hei when installed) for every text, Chinese and Latin, and a colour
// emoji font for symbols and portraits. A missing font ends the program with one line that names
// the Debian package to install. The browser build has no fontconfig: its page packs both fonts.
// Fonts opened stay open, cached, until CloseAll or the program's end.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Fonts {
 public:
  // Opens SDL_ttf on first use. Both return a font cached by pixel size.
  static TTF_Font* Text(int pixelSize);
  // The text font at `pixelSize` with an outline of `outline` pixels: a font of its own, since
  // changing the outline of a shared font would flush its glyph cache on every switch.
  static TTF_Font* TextOutlined(int pixelSize, int outline);
  // Line height (line skip) of the text font per point of size, so a line height wanted in
  // pixels can be turned into the size to open.
  static float LineHeightPerPoint();
  // The emoji font is a bitmap font: it renders at its own fixed size (about 109 px);
  // scale the result to the size wanted.
  static TTF_Font* Emoji();
  static const std::string& TextPath();
  static const std::string& EmojiPath();
  // Closes every font and SDL_ttf; the next request opens them again.
  static void CloseAll();
};

}  // namespace eng
