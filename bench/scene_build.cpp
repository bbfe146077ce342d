// Loading the game scene headless, first map and its tutorial card due, with no picture made
// yet and none kept on disk (an empty cache): with pictures made at once, as a window makes
// them, and with pictures of known size made only when a drawn frame needs them, as a run
// without a window makes them. A bot run loads this scene after every title and ending.
//
//   build/bench_scene_build
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "engine/app/App.h"
#include "engine/art/PictureCache.h"
#include "game/scenes/GameScenes.h"

namespace {

void BM_GameSceneLoad(benchmark::State& state) {
  const bool whenNeeded = state.range(0) != 0;
  std::string tmpl = (std::filesystem::temp_directory_path() / "fateroll-bench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::filesystem::path folder = tmpl;
  RegisterGameScenes();
  eng::art::KeepSlowPicturesIn({});
  eng::art::DrawPicturesWhenNeeded(whenNeeded);
  eng::AppOptions o;
  o.headless = true;
  o.seed = 3;
  o.saveDir = folder.string();
  {
    eng::App app(o);
    for (auto _ : state) {
      state.PauseTiming();
      eng::art::ClearPictures();  // waits for the workers, so nothing of the last load runs on
      state.ResumeTiming();
      app.LoadScene(1);
      app.Step();  // ends with the swap
      app.Step();  // the scene's first frame
    }
  }
  eng::art::DrawPicturesWhenNeeded(false);
  eng::art::ClearPictures();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_GameSceneLoad)->ArgName("when_needed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
