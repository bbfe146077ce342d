// What a warm start pays to read its disk caches back, and the share of it that proving them
// costs (the checksum over what was read).
//
//   picture_read/W/H   a kept picture of W x H read back through the picture cache (as a start
//                      does for every slow picture it shows), from the page cache.
//   track_read/S       a rendered track of S seconds read back through the track cache.
//   checksum/BYTES     the checksum alone over BYTES: 921,600 + 4,140,000 are the two pictures a
//                      headless title start reads; 5,292,000 is a 30 s track.
//
// Times are wall time per read; "MB/s" is the bytes proved per second.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/art/Canvas.h"
#include "engine/art/PictureCache.h"
#include "engine/art/Shapes.h"
#include "engine/audio/Synth.h"
#include "engine/audio/TrackCache.h"
#include "engine/save/CacheFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace eng::art;

fs::path Scratch(const char* what) {
  std::string tmpl = (fs::temp_directory_path() / (std::string("fateroll-bench-") + what + "-XXXXXX")).string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  return tmpl;
}

eng::Sprite Field(int w, int h) {
  Canvas c(w, h);
  c.Fill(Circle{{w / 2.0f, h / 2.0f}, h / 3.0f}, Solid(Rgb(0x3f8a46)));
  return c.ToSprite(100);
}

void picture_read(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const fs::path folder = Scratch("pictures") / "build";
  KeepSlowPicturesIn(folder);
  const eng::Sprite field = Field(w, h);
  // Kept as a slow picture would be: the first drawing takes longer than kSlowSeconds.
  Cached("bench:field", [&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSlowSeconds * 1.5);
    while (std::chrono::steady_clock::now() < until) {
    }
    return Field(w, h);
  });
  ClearPictures();
  for (auto _ : state) {
    eng::Sprite s = Cached("bench:field", [] { return eng::Sprite(); });
    if (!s) state.SkipWithError("the picture was not read back");
    benchmark::DoNotOptimize(s);
    ClearPictures();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * w * h * 4);
  KeepSlowPicturesIn({});
  fs::remove_all(folder.parent_path());
}
BENCHMARK(picture_read)->Args({640, 360})->Args({1280, 720})->Args({1350, 767})->Unit(benchmark::kMicrosecond);

void track_read(benchmark::State& state) {
  const fs::path folder = Scratch("music");
  eng::Score s;
  s.name = "bench:track";
  s.bpm = 120;
  s.bars = static_cast<int>(state.range(0)) / 2;  // two seconds a bar
  eng::ScoreWriter w(s);
  const int lead = w.Voice({.wave = eng::Wave::Triangle});
  w.Chords("1");
  w.Line(lead, "1 3 5 1'", 60, 1);
  const eng::TrackCache cache(folder);
  cache.Store(s, *eng::RenderScore(s));
  for (auto _ : state) {
    eng::AudioClip clip = cache.Load(s);
    if (!clip) state.SkipWithError("the track was not read back");
    benchmark::DoNotOptimize(clip);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.frames()) * 4);
  fs::remove_all(folder);
}
BENCHMARK(track_read)->Arg(30)->Unit(benchmark::kMicrosecond);

void checksum(benchmark::State& state) {
  std::vector<unsigned char> bytes(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 131);
  for (auto _ : state) benchmark::DoNotOptimize(eng::cache::Checksum(bytes.data(), bytes.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(checksum)->Arg(921600)->Arg(4140000)->Arg(5292000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
