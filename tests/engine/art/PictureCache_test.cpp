#include "engine/art/PictureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/art/Canvas.h"
#include "engine/art/Shapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FolderTree.h"
#include "support/ScratchFolder.h"

namespace {

using namespace eng::art;

// A picture that takes long enough to count as slow, and how often it was drawn.
struct SlowPicture {
  std::atomic<int> drawn{0};
  bool slow = true;
  eng::Sprite operator()() {
    ++drawn;
    if (slow) std::this_thread::sleep_for(std::chrono::duration<double>(kSlowSeconds * 2));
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

// Whatever stands in a kept picture's place that is not this picture, from this build, whole,
// is named in one line and never shown: the picture is drawn anew, even when that was quick,
// and replaces it, never writing through a link. Nothing outside the cache changes.
TEST(PictureCache, ABadFileIsNamedOnceDrawnAnewAndReplaced) {
  ScratchFolder scratch;
  namespace fs = std::filesystem;
  const fs::path folder = scratch / "pictures" / "this-build", outside = scratch / "outside";
  fs::create_directories(outside);
  ::mkfifo((outside / "fifo").c_str(), 0644);
  KeepSlowPicturesIn(scratch / "pictures" / "other-build");
  SlowPicture draw;
  const eng::Sprite reference = Cached("test:bad", [&] { return draw(); });
  ClearPictures();
  fs::path otherBuilds;
  for (auto& e : fs::directory_iterator(scratch / "pictures" / "other-build")) otherBuilds = e.path();
  KeepSlowPicturesIn(folder);
  Cached("test:bad", [&] { return draw(); });
  Cached("test:another", [&] { return draw(); });
  ClearPictures();
  ASSERT_EQ(draw.drawn, 3);
  const fs::path file = folder / otherBuilds.filename();
  ASSERT_TRUE(fs::is_regular_file(file));
  fs::copy_file(file, outside / "whole.pic");
  fs::path another;
  for (auto& e : fs::directory_iterator(folder))
    if (e.path() != file) another = e.path();

  auto patch = [](const fs::path& f, std::streamoff at, const std::string& bytes) {
    std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(at);
    io.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  auto read = [](const fs::path& f, std::streamoff at, size_t n) {
    std::ifstream in(f, std::ios::binary);
    in.seekg(at);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    return bytes;
  };
  struct Damage {
    const char* what;
    std::function<void()> apply;
  };
  const Damage damages[] = {
      {"a FIFO", [&] { fs::remove(file), ::mkfifo(file.c_str(), 0644); }},
      {"a link to a FIFO", [&] { fs::remove(file), fs::create_symlink(outside / "fifo", file); }},
      {"a link to the whole picture", [&] { fs::remove(file), fs::create_symlink(outside / "whole.pic", file); }},
      {"a folder", [&] {
         fs::remove(file);
         fs::create_directories(file / "inside");
       }},
      {"cut short", [&] { fs::resize_file(file, fs::file_size(file) - 1); }},
      {"a byte of its pixels flipped", [&] {
         const auto at = static_cast<std::streamoff>(fs::file_size(file) / 2);
         patch(file, at, std::string(1, static_cast<char>(read(file, at, 1)[0] ^ 0x01)));
       }},
      {"its width and height swapped", [&] {
         const std::string w = read(file, 8, 4), h = read(file, 12, 4);
         patch(file, 8, h + w);
       }},
      {"a 1x1 magenta picture of the same key", [&] {
         std::string header = read(file, 0, 32), key = "test:bad";
         const uint32_t one = 1;
         std::memcpy(header.data() + 8, &one, 4);
         std::memcpy(header.data() + 12, &one, 4);
         std::ofstream(file, std::ios::binary | std::ios::trunc) << header << key << std::string("\xff\x00\xff\xff", 4);
       }},
      {"another key's picture", [&] { fs::copy_file(another, file, fs::copy_options::overwrite_existing); }},
      {"another build's picture of the key", [&] { fs::copy_file(otherBuilds, file, fs::copy_options::overwrite_existing); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    const auto before = FolderTree(outside);
    d.apply();
    draw.slow = false;  // a quick drawing replaces a bad file all the same
    ::testing::internal::CaptureStderr();
    const int drawn = draw.drawn;
    const eng::Sprite redrawn = Cached("test:bad", [&] { return draw(); });
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(draw.drawn, drawn + 1);
    EXPECT_TRUE(SamePixels(*redrawn, *reference));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(file.string()), std::string::npos) << said;
    ClearPictures();

    ::testing::internal::CaptureStderr();
    const eng::Sprite readBack = Cached("test:bad", [&] { return draw(); });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(draw.drawn, drawn + 1) << "replaced: read back, not drawn";
    EXPECT_TRUE(SamePixels(*readBack, *reference));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(FolderTree(outside), before) << "nothing written outside the cache";
    ClearPictures();
    draw.slow = true;
  }
  KeepSlowPicturesIn({});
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

  // Stopped at once, as a run that ends on its first frame: what was asked is set aside still.
  SetAsideUnshown();
  StopPrefetch();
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
  StopPrefetch();
  EXPECT_NE(kept->surface(), nullptr);
  r.reset();
  ClearPictures();
}

// A run that draws frames only now and then makes a picture of known size only when something
// needs its pixels: until then it has its size and nothing else. Once needed it is the very
// picture drawn at once, whoever needs it first.
TEST(PictureCache, APictureOfKnownSizeIsMadeOnlyWhenNeeded) {
  ScratchFolder dir;
  KeepSlowPicturesIn(dir.path());
  std::atomic<int> drawn{0};
  auto make = [&drawn] {
    ++drawn;
    return Badge();
  };
  const Canvas expected = Canvas::FromSprite(Badge());
  const PictureSize size{30, 20, 40};
  DrawPicturesWhenNeeded(true);
  eng::Sprite shown = CachedOfSize("test:later:shown", size, make);
  eng::Sprite composed = CachedOfSize("test:later:composed", size, make);
  eng::Sprite never = CachedOfSize("test:later:never", size, make);
  EXPECT_EQ(CachedOfSize("test:later:never", size, make), never) << "shared like any picture";
  EXPECT_EQ(drawn, 0);
  for (const eng::Sprite& s : {shown, composed, never}) {
    EXPECT_EQ(s->surface(), nullptr);
    EXPECT_EQ(s->width(), 30);
    EXPECT_EQ(s->height(), 20);
    EXPECT_FLOAT_EQ(s->worldSize().x, 0.75f);
  }
  // A run that shows nothing sets aside nothing it never made.
  SetAsideUnshown();
  StopPrefetch();
  EXPECT_EQ(drawn, 0);

  // A renderer's frame makes what it shows, and it draws as the picture made at once.
  std::unique_ptr<eng::Renderer> r = eng::Renderer::Offscreen(320, 180);
  ASSERT_NE(r, nullptr);
  eng::Scene scene;
  auto& sprite = scene.CreateObject("shown").AddComponent<eng::SpriteRenderer>();
  sprite.sprite = shown;
  r->Draw(scene);
  EXPECT_EQ(drawn, 1);
  const eng::Pixels lateFrame = r->ReadPixels();
  sprite.sprite = Cached("test:at-once", [] { return Badge(); });
  r->Draw(scene);
  EXPECT_EQ(r->ReadPixels().rgba, lateFrame.rgba);

  // A picture composed of one makes it once and keeps it.
  EXPECT_TRUE(SameCanvas(Canvas::FromSprite(composed), expected));
  EXPECT_TRUE(SameCanvas(Canvas::FromSprite(composed), expected));
  EXPECT_EQ(drawn, 2);
  EXPECT_NE(composed->surface(), nullptr);

  // Off (a window), a picture is made when asked for.
  DrawPicturesWhenNeeded(false);
  eng::Sprite atOnce = CachedOfSize("test:now", size, make);
  EXPECT_EQ(drawn, 3);
  EXPECT_NE(atOnce->surface(), nullptr);
  EXPECT_EQ(never->surface(), nullptr) << "one asked for while on stays to be made";
  r.reset();
  KeepSlowPicturesIn({});
  ClearPictures();
}

}  // namespace
