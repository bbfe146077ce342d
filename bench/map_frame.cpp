// One frame of the game scene on the map at a fork: the map, its roads, the party token and
// four map dice turning while they wait for a throw; then the same with a die in flight and
// the compass swinging. Logic and physics only (no drawing), counting heap allocations.
//
// Beside the frame's time, its physics step as it runs inside those frames (`physics_us`, read
// off the clock just before and after the scene's physics system) and the ratio of the two
// (`x_physics`): what the frame costs above its physics is the scene's bookkeeping, the input
// and the game's own updates. BM_MapPhysicsStep steps the same world alone, with nothing moving
// it between steps: cheaper than inside a frame, where the turning dice move their bodies.
//
//   build/bench_map_frame
#include <benchmark/benchmark.h>

#include "GameBench.h"

#include "bench/AllocationCounter.h"

#include <chrono>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/scenes/GameScenes.h"
#include "game/map/DiceInMap.h"

namespace {

// Brings the map to the state timed: dice laid out, and one of them thrown if asked.
bool Prepare(eng::App& app, bool throwOne, benchmark::State& state) {
  app.StepSeconds(1.5f);  // the token reaches the start and lays out the dice
  auto dice = app.scene().FindComponents<DiceInMap>();
  if (dice.empty()) {
    state.SkipWithError("no map dice laid out");
    return false;
  }
  if (throwOne) {
    eng::Vec2 at = dice.front()->transform().position().xy();
    app.InjectNextFrame(eng::InputEvent::Down(at));
    app.Inject(app.frame() + 2, eng::InputEvent::Move(at + eng::Vec2{0.4f, 0.1f}));
    app.Inject(app.frame() + 3, eng::InputEvent::Up(at + eng::Vec2{0.4f, 0.1f}));
    app.StepSeconds(0.1f);
  }
  return true;
}

// Two systems on either side of the physics system read the clock: the scene steps systems in
// order, so the time between them is the physics step's.
struct PhysicsClock {
  std::chrono::steady_clock::time_point before;
  std::chrono::steady_clock::duration total{};
};
template <bool kAfter>
class ClockMark : public eng::SceneSystem {
 public:
  explicit ClockMark(eng::Scene&) {}
  PhysicsClock* clock = nullptr;
  int order() const override { return eng::PhysicsWorld::kOrder + (kAfter ? 1 : -1); }
  void Step(float, float) override {
    if (!clock) return;
    auto now = std::chrono::steady_clock::now();
    if (kAfter) clock->total += now - clock->before;
    else clock->before = now;
  }
};

void CountAllocations(benchmark::State& state, unsigned long long before) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                                                static_cast<double>(state.iterations()));
}

void BM_MapFrame(benchmark::State& state) {
  GameBench bench;
  eng::App& app = bench.app();
  if (!Prepare(app, state.range(0) != 0, state)) return;
  PhysicsClock clock;
  app.scene().System<ClockMark<false>>().clock = &clock;
  app.scene().System<ClockMark<true>>().clock = &clock;
  unsigned long long before = gAllocations.load();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) app.Step();
  const auto all = std::chrono::steady_clock::now() - start;
  CountAllocations(state, before);
  const double n = static_cast<double>(state.iterations());
  const double physicsUs = std::chrono::duration<double, std::micro>(clock.total).count() / n;
  state.counters["physics_us"] = physicsUs;
  state.counters["x_physics"] = std::chrono::duration<double, std::micro>(all).count() / n / physicsUs;
}

void BM_MapPhysicsStep(benchmark::State& state) {
  GameBench bench;
  eng::App& app = bench.app();
  if (!Prepare(app, state.range(0) != 0, state)) return;
  auto* physics = app.scene().FindSystem<eng::PhysicsWorld>();
  if (!physics) {
    state.SkipWithError("the map scene has no physics");
    return;
  }
  unsigned long long before = gAllocations.load();
  for (auto _ : state) physics->Step(eng::App::kFixedFrame, eng::App::kFixedFrame);
  CountAllocations(state, before);
}

// A thrown die settles within a few seconds: keep the timed frames inside that.
BENCHMARK(BM_MapFrame)->Arg(0)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapPhysicsStep)->Arg(0)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapFrame)->Arg(1)->Iterations(90)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapPhysicsStep)->Arg(1)->Iterations(90)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
