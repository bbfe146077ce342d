/*
 * Renders emoji and text through SDL_ttf, trims them to their ink and stamps them onto canvases
 * with an optional halo and shadow. An emoji is rendered once into a cache of 8-bit pixels, then
 * turned into a float canvas on request and resampled to size; text becomes a mask that is tinted.
 * Both end in the same sticker compositing. Font calls and the emoji cache share SdlLock(), while
 * resampling, tinting and compositing run outside it.
 */
#include "engine/art/Glyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/art/Shapes.h"
#include "engine/render/Fonts.h"

namespace eng::art {

namespace {

// An emoji as the font drew it, cropped to its ink, in 8-bit straight RGBA: a quarter of the
// float canvas it becomes when used, and the same floats when it is turned into one.
struct EmojiPixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// The transparent comparator lets a string_view be looked up without building a string. Callers
// hold SdlLock().
std::map<std::string, EmojiPixels, std::less<>>& EmojiCache() {
  static std::map<std::string, EmojiPixels, std::less<>> cache;
  return cache;
}

// A rendered SDL surface into a premultiplied canvas.
Canvas FromSurface(SDL_Surface* s) {
  // Takes ownership of `s`, freeing it even when the conversion fails; null from a failed render
  // gives an empty canvas.
  if (!s) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return {};
  Canvas c = Canvas::FromRgba32(rgba);
  SDL_FreeSurface(rgba);
  return c;
}

// The emoji as the font draws it, cropped to its ink.
EmojiPixels Rendered(const std::string& text) {
  EmojiPixels e;
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(Fonts::Emoji(), text.c_str(), SDL_Color{255, 255, 255, 255});
  SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(drawn);
  if (!rgba) return e;
  SDL_LockSurface(rgba);
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  // The float canvas only locates the ink. The bytes kept are copied from the surface row by row,
  // as its pitch may exceed four bytes per pixel of width.
  const Box b = Canvas::FromRgba32(pixels, rgba->w, rgba->h, rgba->pitch).InkBounds(0.01f);
  if (!b.empty()) {
    e.width = b.width();
    e.height = b.height();
    e.rgba.resize(static_cast<size_t>(e.width) * e.height * 4);
    for (int y = 0; y < e.height; ++y)
      std::copy_n(pixels + static_cast<size_t>(b.y0 + y) * rgba->pitch + static_cast<size_t>(b.x0) * 4, e.width * 4,
                  &e.rgba[static_cast<size_t>(y) * e.width * 4]);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return e;
}

}  // namespace

Canvas EmojiMaster(std::string_view utf8) {
  std::lock_guard<std::mutex> hold(SdlLock());
  auto& cache = EmojiCache();
  auto it = cache.find(utf8);
  if (it == cache.end()) {
    std::string text(utf8);
    // A failed render is stored too, as an empty entry, so the font is not asked again until
    // ClearGlyphCache().
    EmojiPixels e = text.empty() ? EmojiPixels{} : Rendered(text);
    it = cache.emplace(std::move(text), std::move(e)).first;
  }
  const EmojiPixels& e = it->second;
  if (e.rgba.empty()) return {};
  return Canvas::FromRgba32(e.rgba.data(), e.width, e.height, static_cast<size_t>(e.width) * 4);
}

Canvas EmojiAt(std::string_view utf8, float size) {
  const Canvas m = EmojiMaster(utf8);
  if (m.empty()) return {};
  // A 128x96 master at size 32 gives k = 0.25 and a 32x24 result; the floor of 1 keeps a very thin
  // glyph from rounding away to nothing.
  float k = size / std::max(m.width(), m.height());
  return Resampled(m, std::max(1, static_cast<int>(std::lround(m.width() * k))),
                   std::max(1, static_cast<int>(std::lround(m.height() * k))));
}

void DrawSticker(Canvas& dst, const Canvas& picture, Vec2 c, const Sticker& style) {
  if (picture.empty()) return;
  bool halo = style.halo.a > 0 && style.haloRadius > 0;
  bool shadow = style.shadow.a > 0;
  // Halo and shadow margins add up because the shadow is blurred from the silhouette the halo has
  // already grown: radius 3 and blur 4 give ceil(3 + 6) + 2 = 11. Padding is equal on all sides,
  // so the centre stays put.
  int pad = static_cast<int>(std::ceil((halo ? style.haloRadius : 0) + (shadow ? style.shadowBlur * 1.5f : 0))) + 2;
  Canvas p = Padded(picture, pad);
  int x = static_cast<int>(std::lround(c.x - p.width() * 0.5f));
  int y = static_cast<int>(std::lround(c.y - p.height() * 0.5f));
  Mask alpha = AlphaOf(p);
  Mask silhouette = halo ? Dilated(alpha, style.haloRadius) : Mask{};
  if (shadow) {
    Mask s = Blurred(halo ? silhouette : alpha, style.shadowBlur);
    dst.FillMask(s, x + static_cast<int>(std::lround(style.shadowOffset.x)),
                 y + static_cast<int>(std::lround(style.shadowOffset.y)), Solid(style.shadow), style.opacity);
  }
  if (halo) dst.FillMask(silhouette, x, y, Solid(style.halo), style.opacity);
  dst.Draw(p, x, y, style.opacity);
}

void DrawEmoji(Canvas& dst, std::string_view utf8, Vec2 c, float size, const Sticker& style) {
  DrawSticker(dst, EmojiAt(utf8, size), c, style);
}

Mask TextMask(std::string_view utf8, int pixelSize) {
  if (utf8.empty() || pixelSize <= 0) return {};
  std::string text(utf8);
  std::unique_lock<std::mutex> hold(SdlLock());
  Canvas rendered = FromSurface(TTF_RenderUTF8_Blended(Fonts::Text(pixelSize), text.c_str(), SDL_Color{255, 255, 255, 255}));
  // The SDL surfaces are gone by now, and the rest works on local data, so other threads need not
  // wait for it.
  hold.unlock();
  Mask m = AlphaOf(rendered);
  Box b = m.InkBounds(0.01f);
  return b.empty() ? Mask{} : m.Cropped(b);
}

int TextWidth(std::string_view utf8, int pixelSize) {
  if (utf8.empty() || pixelSize <= 0) return 0;
  std::string text(utf8);
  int w = 0, h = 0;
  std::lock_guard<std::mutex> hold(SdlLock());
  // A failed measurement counts as zero. The advance can differ from the width of TextMask's
  // result, which is cropped to ink.
  return TTF_SizeUTF8(Fonts::Text(pixelSize), text.c_str(), &w, &h) == 0 ? w : 0;
}

Canvas Tinted(const Mask& mask, Color fill) {
  Canvas out(mask.width(), mask.height());
  out.FillMask(mask, 0, 0, Solid(fill));
  return out;
}

// Centring follows the cropped ink, so strings with different ascenders or descenders do not share
// a baseline.
void DrawText(Canvas& dst, std::string_view utf8, int pixelSize, Vec2 c, Color fill, const Sticker& style) {
  DrawSticker(dst, Tinted(TextMask(utf8, pixelSize), fill), c, style);
}

void ClearGlyphCache() {
  std::lock_guard<std::mutex> hold(SdlLock());
  EmojiCache().clear();
}

}  // namespace eng::art
