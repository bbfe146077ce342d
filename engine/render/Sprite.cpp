#include "engine/render/Sprite.h"

#include <SDL.h>

namespace eng {

Image::Image(SDL_Surface* surface, float pixelsPerUnit) : surface_(surface), pixelsPerUnit_(pixelsPerUnit) {}

Image::~Image() {
  if (texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture));
  if (stretched) SDL_DestroyTexture(static_cast<SDL_Texture*>(stretched));
  SDL_FreeSurface(surface_);
}

int Image::width() const { return surface_ ? surface_->w : 0; }
int Image::height() const { return surface_ ? surface_->h : 0; }

}  // namespace eng
