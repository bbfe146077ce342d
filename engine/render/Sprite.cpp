/*
 * Holds a picture's CPU surface and frees it along with the two textures kept on the image. In
 * between, the surface can be given up if a redraw recipe exists, and later taken over from a
 * second image of equal size.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>

namespace eng {

Image::Image(SDL_Surface* surface, float pixelsPerUnit)
    : surface_(surface), width_(surface ? surface->w : 0), height_(surface ? surface->h : 0),
      pixelsPerUnit_(pixelsPerUnit) {}

Image::Image(int width, int height, float pixelsPerUnit)
    : surface_(nullptr), width_(width), height_(height), pixelsPerUnit_(pixelsPerUnit) {}

Image::~Image() {
  if (texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture));
  if (stretched) SDL_DestroyTexture(static_cast<SDL_Texture*>(stretched));
  SDL_FreeSurface(surface_);
}

bool Image::FreePixels() {
  if (!redraw || !surface_) return false;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  return true;
}

void Image::AdoptPixels(Image& again) {
  if (surface_ || !again.surface_ || again.width_ != width_ || again.height_ != height_) return;
  surface_ = again.surface_;
  // Ownership moves here: the other image's destructor then frees null, a no-op, so the surface is
  // freed once.
  again.surface_ = nullptr;
}

std::mutex& Image::PixelsLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace eng
