#include "engine/render/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace eng {

namespace {

// Returns the file of the best match for `pattern` if it really has `family`; empty otherwise.
std::string FindFont(const char* pattern, const char* family) {
  if (!FcInit()) return {};
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  std::string path;
  if (match) {
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(fam)).find(family) != std::string::npos)
      path = reinterpret_cast<char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return path;
}

[[noreturn]] void Missing(const char* what, const char* package) {
  std::fprintf(stderr, "fateroll: no %s font found; install the Debian package %s\n", what, package);
  std::exit(2);
}

void EnsureTtf() {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    std::fprintf(stderr, "fateroll: cannot start SDL_ttf: %s\n", TTF_GetError());
    std::exit(2);
  }
}

std::map<int, TTF_Font*>& TextCache() {
  static std::map<int, TTF_Font*> cache;
  return cache;
}
std::map<std::pair<int, int>, TTF_Font*>& OutlinedCache() {
  static std::map<std::pair<int, int>, TTF_Font*> cache;
  return cache;
}
TTF_Font* gEmoji = nullptr;

TTF_Font* OpenText(int pixelSize) {
  TTF_Font* f = TTF_OpenFont(Fonts::TextPath().c_str(), pixelSize);
  if (!f) {
    std::fprintf(stderr, "fateroll: cannot open %s: %s\n", Fonts::TextPath().c_str(), TTF_GetError());
    std::exit(2);
  }
  return f;
}

}  // namespace

const std::string& Fonts::TextPath() {
  static const std::string path = [] {
    std::string p = FindFont("WenQuanYi Micro Hei", "WenQuanYi Micro Hei");
    if (p.empty()) p = FindFont("Noto Sans CJK SC", "Noto Sans CJK");
    if (p.empty()) Missing("Chinese-capable", "fonts-wqy-microhei");
    return p;
  }();
  return path;
}

const std::string& Fonts::EmojiPath() {
  static const std::string path = [] {
    std::string p = FindFont("Noto Color Emoji", "Noto Color Emoji");
    if (p.empty()) Missing("colour emoji", "fonts-noto-color-emoji");
    return p;
  }();
  return path;
}

TTF_Font* Fonts::Text(int pixelSize) {
  EnsureTtf();
  auto& cache = TextCache();
  if (auto it = cache.find(pixelSize); it != cache.end()) return it->second;
  TTF_Font* f = OpenText(pixelSize);
  cache[pixelSize] = f;
  return f;
}

TTF_Font* Fonts::TextOutlined(int pixelSize, int outline) {
  EnsureTtf();
  auto& cache = OutlinedCache();
  if (auto it = cache.find({pixelSize, outline}); it != cache.end()) return it->second;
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
  EnsureTtf();
  if (!gEmoji) {
    gEmoji = TTF_OpenFont(EmojiPath().c_str(), 109);
    if (!gEmoji) {
      std::fprintf(stderr, "fateroll: cannot open %s: %s\n", EmojiPath().c_str(), TTF_GetError());
      std::exit(2);
    }
  }
  return gEmoji;
}

void Fonts::CloseAll() {
  for (auto& [size, f] : TextCache()) TTF_CloseFont(f);
  TextCache().clear();
  for (auto& [key, f] : OutlinedCache()) TTF_CloseFont(f);
  OutlinedCache().clear();
  if (gEmoji) TTF_CloseFont(gEmoji);
  gEmoji = nullptr;
}

}  // namespace eng
