/*
 * Turns strings into textures and keeps them by hash of text and style. A lookup renders on a miss
 * and stamps the entry with the current frame number; the end of each frame drops entries whose
 * stamp is too old, then advances that number. A failed render stays as an entry without a
 * texture, so asking again each frame neither retries nor reports it again.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <functional>

#include "engine/core/Program.h"
#include "engine/render/Fonts.h"

namespace eng {

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
  for (auto& [hash, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

uint64_t TextCache::Hash(std::string_view text, const Style& s) {
  uint64_t h = std::hash<std::string_view>{}(text);
  // Each step also stirs in h's own shifted bits, so field order counts: wrap 2 with outline 0 and
  // wrap 0 with outline 2 normally give different keys.
  auto mix = [&h](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
  mix(static_cast<uint64_t>(s.pointSize));
  mix(static_cast<uint64_t>(s.wrapPixels));
  mix(static_cast<uint64_t>(s.outlinePixels));
  mix(static_cast<uint64_t>(s.align));
  return h;
}

const TextCache::Entry* TextCache::Get(std::string_view text, const Style& style) {
  if (text.empty()) return nullptr;
  uint64_t h = Hash(text, style);
  auto it = entries_.find(h);
  if (it == entries_.end() || it->second.style != style || it->second.text != text) {
    Entry& e = entries_[h];
    // On a hash collision the slot still holds another text's texture; the reset below would lose
    // the only pointer to it here.
    if (e.texture) SDL_DestroyTexture(e.texture);
    e = Entry{};
    e.text.assign(text);
    e.style = style;
    Render(e);
    it = entries_.find(h);
  }
  it->second.lastUsed = frame_;
  return it->second.texture ? &it->second : nullptr;
}

void TextCache::Render(Entry& e) {
  const Style& s = e.style;
  int wrapAlign = s.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                  : s.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_LEFT;
  TTF_Font* font = Fonts::Text(s.pointSize);
  TTF_SetFontWrappedAlign(font, wrapAlign);
  e.lineSkip = TTF_FontLineSkip(font);
  const SDL_Color white{255, 255, 255, 255}, black{0, 0, 0, 255};
  SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(font, e.text.c_str(), white, static_cast<Uint32>(s.wrapPixels));
  SDL_Surface* result = fill;
  if (fill && s.outlinePixels > 0) {
    TTF_Font* outlined = Fonts::TextOutlined(s.pointSize, s.outlinePixels);
    TTF_SetFontWrappedAlign(outlined, wrapAlign);
    // The outline font measures 2 * outline wider; widen the wrap to match so lines break alike.
    Uint32 wrap = s.wrapPixels > 0 ? static_cast<Uint32>(s.wrapPixels + 2 * s.outlinePixels) : 0;
    SDL_Surface* back = TTF_RenderUTF8_Blended_Wrapped(outlined, e.text.c_str(), black, wrap);
    if (back) {
      SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
      // The white fill goes over the black outline. With outline 2, fill 100 wide and back 110, x
      // is 2 for Left, 5 for Center and 8 for Right.
      SDL_Rect at{(back->w - fill->w) / 2, s.outlinePixels, fill->w, fill->h};
      if (s.align == TextAlign::Left) at.x = s.outlinePixels;
      if (s.align == TextAlign::Right) at.x = back->w - fill->w - s.outlinePixels;
      SDL_BlitSurface(fill, nullptr, back, &at);
      SDL_FreeSurface(fill);
      result = back;
    }
  }
  if (!result) {
    std::fprintf(stderr, "%s: cannot render the text \"%.40s\": %s\n", ProgramName(), e.text.c_str(), TTF_GetError());
    return;
  }
  e.texture = SDL_CreateTextureFromSurface(renderer_, result);
  if (!e.texture) {
    std::fprintf(stderr, "%s: cannot make a texture for the text \"%.40s\": %s\n", ProgramName(), e.text.c_str(),
                 SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    made.push_back(e.texture);
    e.width = result->w;
    e.height = result->h;
  }
  SDL_FreeSurface(result);
}

void TextCache::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With the default 90, an entry last used in frame 10 survives the end of frame 100 and goes
    // at the end of frame 101.
    if (frame_ - it->second.lastUsed > maxIdleFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace eng
