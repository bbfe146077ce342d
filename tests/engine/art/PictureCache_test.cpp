#include "engine/art/PictureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/art/Canvas.h"
#include "engine/art/Shapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ScratchFolder.h"

namespace {

using namespace eng::art;

// A picture that takes long enough to count as slow, and how often it was drawn.
struct SlowPicture {
  std::atomic<int> drawn{0};
  eng::Sprite operator()() {
    ++drawn;
    std::this_thread::sleep_for(std::chrono::duration<double>(kSlowSeconds * 2));
    Canvas c(40, 24);
    c.Fill(Circle{{20, 12}, 9}, Solid(Rgb(0x3f8a46)));
    return c.ToSprite(50);
  }
};

bool SamePixels(const eng::Image& a, const eng::Image& b) {
  const SDL_Surface *x = a.surface(), *y = b.surface();
  if (!x || !y || x->w != y->w || x->h != y->h || a.pixelsPerUnit() != b.pixelsPerUnit()) return false;
  for (int row = 0; row < x->h; ++row)
    if (std::memcmp(static_cast<const char*>(x->pixels) + row * x->pitch, static_cast<const char*>(y->pixels) + row * y->pitch,
                    static_cast<size_t>(x->w) * 4) != 0)
      return false;
  return true;
}

// A slow picture is drawn once per build: a later run (here, after the cache in memory is
// cleared) reads the very pixels back; a damaged file is drawn anew and written again.
TEST(PictureCache, SlowPicturesAreKeptOnDiskAndDamagedFilesIgnored) {
  ScratchFolder dir;
  KeepSlowPicturesIn(dir.path());
  SlowPicture draw;
  eng::Sprite first = Cached("test:slow", [&] { return draw(); });
  ASSERT_EQ(draw.drawn, 1);
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u) << "one file, and no temporary left";

  ClearPictures();
  eng::Sprite again = Cached("test:slow", [&] { return draw(); });
  EXPECT_EQ(draw.drawn, 1) << "read back, not drawn";
  EXPECT_TRUE(SamePixels(*first, *again));

  for (std::uintmax_t size : {std::uintmax_t{5}, std::filesystem::file_size(files[0]) - 1}) {
    std::filesystem::resize_file(files[0], size);
    ClearPictures();
    eng::Sprite redrawn = Cached("test:slow", [&] { return draw(); });
    EXPECT_TRUE(SamePixels(*first, *redrawn));
  }
  EXPECT_EQ(draw.drawn, 3) << "each damaged file drawn anew";

  // Quick pictures are not worth a file.
  Cached("test:quick", [] { return Canvas(4, 4).ToSprite(10); });
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  KeepSlowPicturesIn({});
  ClearPictures();
}

// Asked for on several threads at once, a picture is drawn once and shared.
TEST(PictureCache, APictureInTheMakingIsWaitedForNotDrawnTwice) {
  SlowPicture draw;
  std::vector<eng::Sprite> got(6);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < got.size(); ++i) threads.emplace_back([&, i] { got[i] = Cached("test:shared", [&] { return draw(); }); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(draw.drawn, 1);
  for (auto& s : got) EXPECT_EQ(s, got[0]);
  ClearPictures();
}

// A quick picture (never kept on disk for being slow) and a copy of its pixels made apart.
eng::Sprite Badge() {
  Canvas c(30, 20);
  c.Fill(Circle{{15, 10}, 8}, Solid(Rgb(0x2f5fa8)));
  return c.ToSprite(40);
}

bool SameCanvas(const Canvas& a, const Canvas& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (std::memcmp(a.Pixel(x, y), b.Pixel(x, y), 4 * sizeof(float)) != 0) return false;
  return true;
}

// Waits for the set-aside job: a job handed out after it starts only once it has been taken, and
// StopPrefetch waits for the jobs running.
void FinishSetAside() {
  std::atomic<bool> reached{false};
  Prefetch({[&] { reached = true; }});
  for (int i = 0; i < 500 && !reached; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  StopPrefetch();
  ASSERT_TRUE(reached);
}

// A picture no renderer has shown yet goes to disk and out of memory; what needs it later (a
// picture composed of it, a renderer) gets the very pixels back. A shown one keeps its pixels
// for the software renderer, and a picture without a recipe can never be freed.
TEST(PictureCache, PicturesNotShownAreSetAsideAndComeBackTheSame) {
  ScratchFolder dir;
  KeepSlowPicturesIn(dir.path());
  const eng::Sprite reference = Badge();
  const Canvas expected = Canvas::FromSprite(reference);
  eng::Sprite hidden = Cached("test:hidden", [] { return Badge(); });
  eng::Sprite shown = Cached("test:shown", [] { return Badge(); });
  EXPECT_FALSE(reference->FreePixels()) << "no recipe: nothing could draw it again";

  std::unique_ptr<eng::Renderer> r = eng::Renderer::Offscreen(320, 180);
  ASSERT_NE(r, nullptr);
  eng::Scene scene;
  auto& sprite = scene.CreateObject("shown").AddComponent<eng::SpriteRenderer>();
  sprite.sprite = shown;
  r->Draw(scene);
  const eng::Pixels drawnOnce = r->ReadPixels();

  SetAsideUnshown();
  FinishSetAside();
  EXPECT_EQ(hidden->surface(), nullptr);
  EXPECT_EQ(hidden->width(), reference->width()) << "its size stays known while set aside";
  EXPECT_NE(shown->surface(), nullptr) << "the software renderer stretches from the pixels";
  EXPECT_TRUE(SameCanvas(Canvas::FromSprite(hidden), expected)) << "composed from the pixels read back";

  // Shown now, in the same place: the same frame as the picture that never left.
  sprite.sprite = hidden;
  r->Draw(scene);
  EXPECT_EQ(r->ReadPixels().rgba, drawnOnce.rgba);
  ASSERT_NE(hidden->surface(), nullptr) << "the software renderer took the pixels back";

  // Without a folder nothing is set aside: the first showing would have to draw it all again.
  KeepSlowPicturesIn({});
  eng::Sprite kept = Cached("test:kept", [] { return Badge(); });
  SetAsideUnshown();
  FinishSetAside();
  EXPECT_NE(kept->surface(), nullptr);
  r.reset();
  ClearPictures();
}

}  // namespace
