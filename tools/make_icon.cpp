// Writes the program's icon as a PNG, for installing with the desktop entry:
//   make_icon OUT.png [PIXELS]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/Fonts.h"
#include "game/art/Art.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_icon OUT.png [PIXELS]\n");
    return 2;
  }
  const int pixels = argc == 3 ? std::atoi(argv[2]) : 256;
  if (pixels < 16 || pixels > 1024) {
    std::fprintf(stderr, "make_icon: PIXELS must be from 16 to 1024\n");
    return 2;
  }
  eng::Sprite icon = Art::AppIcon(pixels);
  const bool ok = icon && icon->surface() && IMG_SavePNG(icon->surface(), argv[1]) == 0;
  if (!ok) std::fprintf(stderr, "make_icon: %s not written: %s\n", argv[1], SDL_GetError());
  Art::Clear();
  eng::Fonts::CloseAll();
  return ok ? 0 : 1;
}
