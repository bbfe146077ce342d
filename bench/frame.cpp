// One app frame with 1,000 objects, each carrying a tween and a pending delayed call.
//
//   tweens:0 calls:0  long tweens and far-off calls: every frame does the same bookkeeping.
//   tweens:1          half-second tweens that start again when they end, spread over the
//                     frames, so each frame also ends about 33 tweens and makes as many.
//   calls:1           calls that fire and re-arm every half second, about 33 a frame.
//
// The "allocs" counter is heap allocations per frame, counted by the operator new below. Also
// the cost of a world position read at several depths of nesting.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace {

class Pulse : public eng::Component {
 public:
  Pulse(bool tweenChurn, bool callChurn, int index) : tweenChurn_(tweenChurn), callChurn_(callChurn), index_(index) {}

  void Awake() override {
    RegisterOperation("Pulse", [this] {
      ++calls;
      Invoke("Pulse", 0.5f);
    });
    // Spread the first calls and tweens over 30 frames so every frame carries a share.
    float phase = static_cast<float>(index_ % 30) / 60.0f;
    Invoke("Pulse", callChurn_ ? 0.5f + phase : 1e6f);
    StartTween(tweenChurn_ ? 0.5f + phase : 1e6f);
  }

  int calls = 0;

 private:
  void StartTween(float seconds) {
    auto& tweens = scene().System<eng::TweenSystem>();
    float x = (index_ & 1) ? 1.0f : -1.0f;
    eng::Tween t = tweens.MoveX(gameObject(), x * static_cast<float>(index_ % 7), seconds);
    if (tweenChurn_) t.OnComplete([this] { StartTween(0.5f); });
  }

  bool tweenChurn_, callChurn_;
  int index_;
};

void BM_Frame(benchmark::State& state) {
  const bool tweenChurn = state.range(0) != 0, callChurn = state.range(1) != 0;
  eng::AppOptions options;
  options.seed = 1;
  options.headless = true;
  eng::App app(options);
  for (int i = 0; i < 1000; ++i) app.scene().CreateObject("pulse").AddComponent<Pulse>(tweenChurn, callChurn, i);
  for (int i = 0; i < 120; ++i) app.Step();  // past the first round of calls and tween ends

  unsigned long long allocations = gAllocations.load();
  for (auto _ : state) app.Step();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(gAllocations.load() - allocations),
                                                benchmark::Counter::kAvgIterations);
  state.counters["tweens"] = static_cast<double>(app.scene().System<eng::TweenSystem>().activeCount());
}
BENCHMARK(BM_Frame)
    ->ArgNames({"tweens", "calls"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

// The tween step alone, for tweens of every kind of transform work, at several counts.
void BM_TweenStep(benchmark::State& state) {
  eng::App app;
  auto& tweens = app.scene().System<eng::TweenSystem>();
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    eng::GameObject& g = app.scene().CreateObject("t");
    switch (i % 4) {
      case 0: tweens.Move(g, {1, 2, 0}, 1e6f); break;
      case 1: tweens.MoveY(g, 3, 1e6f); break;
      case 2: tweens.Rotate(g, {0, 90, -180}, 1e6f); break;
      default: tweens.Scale(g, 2, 1e6f).SetEase(eng::Ease::OutBack); break;
    }
  }
  for (auto _ : state) tweens.Step(eng::App::kFixedFrame, eng::App::kFixedFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A world position read at the end of a chain of `depth` objects, each turned, scaled and moved
// against its parent: as nested panels and dice in their slots are.
//   moving:0  nothing changes between reads.
//   moving:1  the chain's root moves before every read, so the whole chain is worked out again.
void BM_WorldPositionRead(benchmark::State& state) {
  const auto depth = static_cast<int>(state.range(0));
  const bool moving = state.range(1) != 0;
  eng::Scene scene("chain");
  eng::GameObject* parent = nullptr;
  for (int i = 0; i < depth; ++i) {
    eng::GameObject& o = scene.CreateObject("link", parent);
    o.transform().SetLocalPosition({0.5f, 0.25f, 0});
    o.transform().SetLocalEulerAngles({0, 0, 10});
    o.transform().SetLocalScale({1.01f, 1.01f, 1});
    parent = &o;
  }
  eng::Transform& root = scene.roots().front()->transform();
  const eng::Transform& leaf = parent->transform();
  float x = 0;
  for (auto _ : state) {
    if (moving) root.SetLocalPosition({x += 1e-3f, 0, 0});
    benchmark::DoNotOptimize(leaf.position());
  }
}
BENCHMARK(BM_WorldPositionRead)
    ->ArgNames({"depth", "moving"})
    ->ArgsProduct({{1, 8, 16}, {0, 1}})
    ->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
