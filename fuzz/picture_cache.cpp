// Arbitrary bytes as a kept picture's file. The cache must not crash, hang or leak; what it
// shows is either its own drawing or, when the file was taken, the file untouched; a file it
// did not take is replaced by one that the next run reads back as the drawing, undrawn.
//
// Build and run as docs/testing.md's fuzzing section says, with the corpus:
//   build-fuzz/fuzz_picture_cache -close_fd_mask=2 fuzz/corpus/picture_cache
// (its stderr carries the line a bad file earns). Write the corpus' seed, a whole file of this
// target's picture, with FATEROLL_FUZZ_WRITE_SEED=1.
#include <SDL.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/art/Canvas.h"
#include "engine/art/PictureCache.h"
#include "engine/art/Shapes.h"

#include "FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace eng::art;

fs::path gFolder;
const std::string kKey = "fuzz:badge";

void Check(bool ok, const char* what) { fuzz::Check("picture_cache", ok, what); }

eng::Sprite Badge() {
  Canvas c(6, 5);
  c.Fill(Circle{{3, 2.5f}, 2}, Solid(Rgb(0x2f5fa8)));
  return c.ToSprite(40);
}

bool SamePixels(const eng::Image& a, const eng::Image& b) {
  const SDL_Surface *x = a.surface(), *y = b.surface();
  if (!x || !y || x->w != y->w || x->h != y->h || a.pixelsPerUnit() != b.pixelsPerUnit()) return false;
  for (int row = 0; row < x->h; ++row)
    if (std::memcmp(static_cast<const char*>(x->pixels) + row * x->pitch, static_cast<const char*>(y->pixels) + row * y->pitch,
                    static_cast<size_t>(x->w) * 4) != 0)
      return false;
  return true;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The one file in the folder (the key's).
fs::path TheFile() {
  for (const auto& e : fs::directory_iterator(gFolder)) return e.path();
  return {};
}

eng::Sprite gReference;
fs::path gFile;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFolder = fuzz::ScratchFolder("pictures") / "build";
  gReference = Badge();
  // A slow drawing is kept: the key's file, and its name.
  KeepSlowPicturesIn(gFolder);
  Cached(kKey, [] {
    SDL_Delay(static_cast<Uint32>(kSlowSeconds * 2000));
    return Badge();
  });
  ClearPictures();
  gFile = TheFile();
  if (gFile.empty()) std::abort();
  if (const char* seed = std::getenv("FATEROLL_FUZZ_WRITE_SEED"); seed && *seed)
    fs::copy_file(gFile, "fuzz/corpus/picture_cache/whole.pic", fs::copy_options::overwrite_existing);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(gFile, std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  bool drawn = false;
  eng::Sprite shown = Cached(kKey, [&] {
    drawn = true;
    return Badge();
  });
  ClearPictures();
  Check(shown != nullptr, "no picture");
  if (!drawn) {
    Check(Bytes(gFile) == input, "a file taken was changed");
    Check(shown->surface() && shown->width() > 0 && shown->height() > 0, "a picture taken has no pixels");
    return 0;
  }
  Check(SamePixels(*shown, *gReference), "the drawing is not the picture");
  // Replaced: read back whole, never drawn.
  eng::Sprite again = Cached(kKey, [] {
    Check(false, "a replaced file was not read back");
    return Badge();
  });
  ClearPictures();
  Check(SamePixels(*again, *gReference), "the file read back is not the drawing");
  return 0;
}
