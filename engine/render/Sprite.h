#pragma once
// A picture the renderer can draw: RGBA pixels made in code (engine/art), shared by every
// renderer that shows it. Its world size is its pixel size divided by pixelsPerUnit.
//
// A window's renderer keeps the picture as a texture of its own, so once it has what it draws
// from (a GL texture; a software texture and its copy at the drawn size) the CPU copy of a
// picture that can be drawn again (`redraw`) is freed: a hidden picture keeps its pixels, a
// shown one lives in the texture only. Whatever needs the pixels after that (another renderer,
// a picture composed of this one) draws them again.
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace eng {

class Image {
 public:
  // Takes ownership of an RGBA32 surface.
  explicit Image(SDL_Surface* surface, float pixelsPerUnit = 100.0f);
  // A picture of this size whose pixels are not made yet: its `redraw` makes them for the
  // first reader that needs them.
  Image(int width, int height, float pixelsPerUnit);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // The CPU pixels; null once freed. Read them from another thread only under PixelsLock().
  SDL_Surface* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Vec2 worldSize() const { return {width() / pixelsPerUnit_, height() / pixelsPerUnit_}; }

  // Makes the same picture again, with its pixels; set by the maker when the picture has a
  // recipe. Only such a picture may have its CPU copy freed.
  std::function<std::shared_ptr<Image>()> redraw;
  // redraw reads the picture back from disk (a millisecond or two) rather than drawing it: a
  // window may then let its texture go while it is not shown.
  bool quickToRedraw = false;
  // Frees the CPU copy when the picture can be drawn again; false (pixels kept) otherwise.
  // The caller holds PixelsLock().
  bool FreePixels();
  // Takes back the pixels of the same picture drawn again, for a renderer that needs them.
  // The caller holds PixelsLock().
  void AdoptPixels(Image& again);
  // Held wherever a shared picture's pixels are read or freed, and while its texture is made
  // (pictures not shown yet are set aside on a worker thread).
  static std::mutex& PixelsLock();

  // The render back end keeps its texture here, made on first draw.
  void* texture = nullptr;
  void* textureOwner = nullptr;  // the SDL_Renderer the texture belongs to
  // Every pixel has full alpha, found when the texture is made: such a picture, drawn without
  // fading, needs no blending.
  bool opaque = false;
  // A software back end's copy of the picture stretched to the size it is drawn at (same owner
  // as `texture`), made when it is drawn at one size two frames running, so a picture that
  // keeps its size is stretched once instead of every frame.
  void* stretched = nullptr;
  int stretchedWidth = 0, stretchedHeight = 0;
  int askedWidth = 0, askedHeight = 0;  // the size it was last drawn at without a copy
  unsigned long long drawnAtMs = 0;     // when the renderer holding the texture last drew it

 private:
  SDL_Surface* surface_;
  int width_ = 0, height_ = 0;
  float pixelsPerUnit_;
};

using Sprite = std::shared_ptr<Image>;

}  // namespace eng
