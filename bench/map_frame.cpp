// One frame of the game scene on the map at a fork: the map, its roads, the party token and
// four map dice turning while they wait for a throw; then the same with a die in flight and
// the compass swinging. Logic and physics only (no drawing), counting heap allocations.
#include <benchmark/benchmark.h>

#include "GameBench.h"

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"
#include "game/map/DiceInMap.h"

namespace {

void BM_MapFrame(benchmark::State& state) {
  const bool throwOne = state.range(0) != 0;
  GameBench bench;
  eng::App& app = bench.app();
  app.StepSeconds(1.5f);  // the token reaches the start and lays out the dice
  auto dice = app.scene().FindComponents<DiceInMap>();
  if (dice.empty()) {
    state.SkipWithError("no map dice laid out");
    return;
  }
  if (throwOne) {
    eng::Vec2 at = dice.front()->transform().position().xy();
    app.InjectNextFrame(eng::InputEvent::Down(at));
    app.Inject(app.frame() + 2, eng::InputEvent::Move(at + eng::Vec2{0.4f, 0.1f}));
    app.Inject(app.frame() + 3, eng::InputEvent::Up(at + eng::Vec2{0.4f, 0.1f}));
    app.StepSeconds(0.1f);
  }
  unsigned long long before = gAllocations.load();
  for (auto _ : state) app.Step();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                                                static_cast<double>(state.iterations()));
}
// A thrown die settles within a few seconds: keep the timed frames inside that.
BENCHMARK(BM_MapFrame)->Arg(0)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapFrame)->Arg(1)->Iterations(90)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
