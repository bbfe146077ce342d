// What the per-frame code pays to find a component: GetComponent on an object of eight
// components (the last one, and one it does not have), and a whole-scene search of a few
// hundred objects for a type few of them hold, as the bot's event play makes every tick.
//
//   build/bench_component_lookup
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

template <int N>
struct Part : eng::Component {};
struct Rare : eng::Component {};
struct Absent : eng::Component {};

eng::GameObject& EightParts(eng::Scene& scene) {
  auto& obj = scene.CreateObject("busy");
  obj.AddComponent<Part<0>>();
  obj.AddComponent<Part<1>>();
  obj.AddComponent<Part<2>>();
  obj.AddComponent<Part<3>>();
  obj.AddComponent<Part<4>>();
  obj.AddComponent<Part<5>>();
  obj.AddComponent<Part<6>>();
  obj.AddComponent<Part<7>>();
  return obj;
}

void BM_GetComponent(benchmark::State& state) {
  eng::Scene scene;
  eng::GameObject& obj = EightParts(scene);
  const bool present = state.range(0) != 0;
  for (auto _ : state) {
    if (present) benchmark::DoNotOptimize(obj.GetComponent<Part<7>>());
    else benchmark::DoNotOptimize(obj.GetComponent<Absent>());
  }
}
BENCHMARK(BM_GetComponent)->ArgName("present")->Arg(1)->Arg(0);

void BM_FindComponents(benchmark::State& state) {
  eng::Scene scene;
  for (int i = 0; i < 100; ++i) {
    auto& parent = EightParts(scene);
    for (int k = 0; k < 3; ++k) {
      auto& child = scene.CreateObject("child", &parent);
      child.AddComponent<Part<1>>();
      if (i % 25 == 0 && k == 0) child.AddComponent<Rare>();
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(scene.FindComponents<Rare>());
}
BENCHMARK(BM_FindComponents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
