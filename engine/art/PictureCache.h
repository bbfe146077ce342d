#pragma once
// Pictures drawn in code, made once under a key and then shared: the same Sprite comes back for
// the same key. Safe to call from several threads; a picture being made on one thread is waited
// for, never drawn twice. The cache knows nothing of what the keys mean.
//
// Prefetch hands picture requests to worker threads and returns at once, so a scene can have
// its pictures drawn in parallel while it is being built; the builder's own requests then wait
// only for the pictures not finished yet.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace eng::art {

// The picture under `key`, made by `make` the first time it is asked for. `make` is kept as the
// picture's recipe (Image::redraw), so it must own what it captures.
Sprite Cached(const std::string& key, const std::function<Sprite()>& make);

// What a picture measures, known before it is drawn.
struct PictureSize {
  int width = 1, height = 1;
  float pixelsPerUnit = 100.0f;
};

// As Cached, for a picture whose size is known without drawing it (`make` must draw it at
// exactly `size`). While pictures are drawn when needed (DrawPicturesWhenNeeded), this returns
// at once a picture of that size without pixels, and its first reader (a renderer making its
// texture, a picture composed of it) has them made: a run that draws no frame never draws it.
Sprite CachedOfSize(const std::string& key, PictureSize size, const std::function<Sprite()>& make);
// On in runs that draw a frame only now and then (no window): their pictures are made only
// when a frame that is drawn, or another picture, needs them. Off, every picture is made when
// first asked for, so a window has it ready (often on a worker) before it is shown.
void DrawPicturesWhenNeeded(bool on);
bool drawingPicturesWhenNeeded();

// Runs each job (typically a call that asks for a picture) on a worker thread, in order of the
// list as workers come free; returns at once.
void Prefetch(std::vector<std::function<void()>> jobs);
// Keeps jobs (pictures of views hidden at first) until HandOutLater: the platform hands them
// to the workers once the scene's first frame is shown, so that frame waits for none of them.
void PrefetchLater(std::vector<std::function<void()>> jobs);
void HandOutLater();
// Drops the jobs not started (and those kept for later) and waits for those running; a setting aside asked for still
// runs, so a run that ends at once keeps its pictures for the next. Called by ClearPictures;
// call it before the fonts close at shutdown.
void StopPrefetch();

// Pictures slow to draw (large full-field ones above all) kept on disk between runs: one that
// took longer than kSlowSeconds is written to `folder` (made when first written; other runs
// never see half a file), and later runs read it back instead of drawing it, which spares them
// the time and the float canvas of the drawing. The drawing code is the recipe, so the folder
// must belong to one build of the program (Platform names it after the binary). An empty path
// keeps nothing, as in tests.
constexpr double kSlowSeconds = 0.015;
void KeepSlowPicturesIn(std::filesystem::path folder);

// Sets aside the pixels of every finished picture that no renderer has shown yet (views built
// but hidden; everything in a run without a window): each is written to the slow pictures'
// folder unless it is there already, and its CPU copy freed, so its first showing reads it back
// in a millisecond or two, and so does the next start. Runs on a worker once the jobs handed
// out before it are done; never without a folder. The emoji masters go too.
void SetAsideUnshown();

// Forgets every cached picture and glyph (sprites still held elsewhere stay valid). Call before
// Fonts::CloseAll at shutdown.
void ClearPictures();
std::size_t cachedPictureCount();
// How many pictures were made or read so far: a run that shows none sets aside whenever it grew.
uint64_t picturesFinished();

}  // namespace eng::art
