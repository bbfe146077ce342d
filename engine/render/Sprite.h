#pragma once
// A picture the renderer can draw: RGBA pixels made in code (engine/art), shared by every
// renderer that shows it. Its world size is its pixel size divided by pixelsPerUnit.
#include <memory>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace eng {

class Image {
 public:
  // Takes ownership of an RGBA32 surface.
  explicit Image(SDL_Surface* surface, float pixelsPerUnit = 100.0f);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  SDL_Surface* surface() const { return surface_; }
  int width() const;
  int height() const;
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Vec2 worldSize() const { return {width() / pixelsPerUnit_, height() / pixelsPerUnit_}; }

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

 private:
  SDL_Surface* surface_;
  float pixelsPerUnit_;
};

using Sprite = std::shared_ptr<Image>;

}  // namespace eng
