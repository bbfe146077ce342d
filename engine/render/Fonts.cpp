#include "engine/render/Fonts.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Program.h"

namespace eng {

namespace {

#ifdef __EMSCRIPTEN__
struct FontFiles {
  std::string text, emoji;
};

// The page packs both fonts, cut to the glyphs the game draws, at fixed places of its file
// system; there is no fontconfig in a browser.
const FontFiles& Files() {
  static const FontFiles files{"/fonts/text.ttf", "/fonts/emoji.ttf"};
  return files;
}
#else
// The code points a font must have: the game's Chinese and Latin texts and digits, and the
// emoji its symbols and portraits are drawn from.
constexpr FcChar32 kTextNeeds[] = {U'A', U'z', U'0', U'9', U'中', U'文', U'红', U'绿', U'蓝', U'黄', U'级'};
constexpr FcChar32 kEmojiNeeds[] = {0x2694, 0x1F9D1, 0x1F48E, 0x1F527, 0x1F4AA, 0x1F479, 0x1F6A9, 0x1F3C1};

// The file of fontconfig's best match for `pattern` when that font covers every code point of
// `needs` (and is a colour font when `colour`); empty otherwise. Fontconfig always answers with
// some font, so coverage is what tells whether it will do. Its family name is no test: under a
// Chinese locale fontconfig gives the localized name first.
template <std::size_t N>
std::string FindFont(FcConfig* config, const char* pattern, const FcChar32 (&needs)[N], bool colour) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!pat) return {};
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pat, &result);
  std::string path;
  if (match) {
    FcChar8* file = nullptr;
    FcCharSet* covered = nullptr;
    FcBool isColour = FcFalse;
    FcPatternGetBool(match, FC_COLOR, 0, &isColour);
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &covered) == FcResultMatch &&
        std::all_of(std::begin(needs), std::end(needs), [&](FcChar32 c) { return FcCharSetHasChar(covered, c); }) &&
        (!colour || isColour))
      path = reinterpret_cast<char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return path;
}

[[noreturn]] void Missing(const char* what, const char* package) {
  std::fprintf(stderr, "%s: no %s font found; install the Debian package %s\n", ProgramName(), what, package);
  std::exit(2);
}

struct FontFiles {
  std::string text, emoji;
};

// Both looked up once with a configuration of our own, released afterwards: fontconfig is not
// needed again, and nothing of it stays behind.
const FontFiles& Files() {
  static const FontFiles files = [] {
    FontFiles f;
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
      // The family the game is drawn for first; any Simplified Chinese font that covers the texts
      // otherwise.
      f.text = FindFont(config, "WenQuanYi Micro Hei:lang=zh-cn", kTextNeeds, false);
      f.emoji = FindFont(config, "Noto Color Emoji:color=true", kEmojiNeeds, true);
      FcConfigDestroy(config);
    }
    if (f.text.empty()) Missing("Chinese-capable", "fonts-wqy-microhei");
    if (f.emoji.empty()) Missing("colour emoji", "fonts-noto-color-emoji");
    return f;
  }();
  return files;
}
#endif

void EnsureTtf() {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    std::fprintf(stderr, "%s: cannot start SDL_ttf: %s\n", ProgramName(), TTF_GetError());
    std::exit(2);
  }
}

// Every font opened, closed by CloseAll or at the latest when the program ends, so none is
// left open whether or not a platform was started (tests draw text without one).
struct OpenFonts {
  std::map<int, TTF_Font*> text;
  std::map<std::pair<int, int>, TTF_Font*> outlined;
  TTF_Font* emoji = nullptr;

  ~OpenFonts() { Close(); }
  void Close() {
    for (auto& [size, f] : text) TTF_CloseFont(f);
    text.clear();
    for (auto& [key, f] : outlined) TTF_CloseFont(f);
    outlined.clear();
    if (emoji) TTF_CloseFont(emoji);
    emoji = nullptr;
    if (TTF_WasInit()) TTF_Quit();
  }
};

OpenFonts& Open() {
  static OpenFonts fonts;
  return fonts;
}

TTF_Font* OpenText(int pixelSize) {
  TTF_Font* f = TTF_OpenFont(Fonts::TextPath().c_str(), pixelSize);
  if (!f) {
    std::fprintf(stderr, "%s: cannot open %s: %s\n", ProgramName(), Fonts::TextPath().c_str(), TTF_GetError());
    std::exit(2);
  }
  return f;
}

}  // namespace

const std::string& Fonts::TextPath() { return Files().text; }

const std::string& Fonts::EmojiPath() { return Files().emoji; }

TTF_Font* Fonts::Text(int pixelSize) {
  auto& cache = Open().text;
  if (auto it = cache.find(pixelSize); it != cache.end()) return it->second;
  EnsureTtf();
  TTF_Font* f = OpenText(pixelSize);
  cache[pixelSize] = f;
  return f;
}

TTF_Font* Fonts::TextOutlined(int pixelSize, int outline) {
  auto& cache = Open().outlined;
  if (auto it = cache.find({pixelSize, outline}); it != cache.end()) return it->second;
  EnsureTtf();
  TTF_Font* f = OpenText(pixelSize);
  TTF_SetFontOutline(f, outline);
  cache[{pixelSize, outline}] = f;
  return f;
}

float Fonts::LineHeightPerPoint() {
  // Measured at a large size so rounding of the line skip hardly matters.
  static const float ratio = TTF_FontLineSkip(Text(100)) / 100.0f;
  return ratio;
}

TTF_Font* Fonts::Emoji() {
  OpenFonts& fonts = Open();
  if (!fonts.emoji) {
    EnsureTtf();
    fonts.emoji = TTF_OpenFont(EmojiPath().c_str(), 109);
    if (!fonts.emoji) {
      std::fprintf(stderr, "%s: cannot open %s: %s\n", ProgramName(), EmojiPath().c_str(), TTF_GetError());
      std::exit(2);
    }
  }
  return fonts.emoji;
}

void Fonts::CloseAll() { Open().Close(); }

}  // namespace eng
