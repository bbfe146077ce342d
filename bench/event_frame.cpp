// One frame of the game scene in an event: the training view with the party's dice turning
// while they wait, then with one in flight; and the revival game with five dice waiting.
// Logic and physics only (no drawing), counting heap allocations.
#include <benchmark/benchmark.h>

#include "GameBench.h"

#include "bench/AllocationCounter.h"

#include <filesystem>
#include <fstream>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/events/DiceInBuff.h"
#include "game/events/DieDice.h"
#include "game/flow/GameManager.h"
#include "game/scenes/GameScenes.h"

namespace {

enum Case { kTrainingIdle, kTrainingThrown, kRevivalIdle };

void BM_EventFrame(benchmark::State& state) {
  const auto which = static_cast<Case>(state.range(0));
  GameBench bench;
  eng::App& app = bench.app();
  app.Step();
  GameManager* game = app.scene().FindWithTag("Tag_gameManager")->GetComponent<GameManager>();
  if (which == kRevivalIdle) {
    game->Die();
    app.StepSeconds(4.2f);  // the two lines are typed, then the dice are laid out
  } else {
    game->LoadNode(ANodeType::训练);
    app.StepSeconds(1.2f);  // every card dealt
  }
  const size_t dice = which == kRevivalIdle ? app.scene().FindComponents<node::DieDice>().size()
                                            : app.scene().FindComponents<node::DiceInBuff>().size();
  if (dice == 0) {
    state.SkipWithError("no event dice laid out");
    return;
  }
  if (which == kTrainingThrown) {
    eng::Vec2 at = app.scene().FindComponents<node::DiceInBuff>().front()->transform().position().xy();
    app.InjectNextFrame(eng::InputEvent::Down(at));
    app.Inject(app.frame() + 2, eng::InputEvent::Move(at + eng::Vec2{0, -0.2f}));
    app.Inject(app.frame() + 3, eng::InputEvent::Up(at + eng::Vec2{0, -0.2f}));
    app.StepSeconds(0.1f);
  }
  unsigned long long before = gAllocations.load();
  for (auto _ : state) app.Step();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                                                static_cast<double>(state.iterations()));
}
// A thrown die settles within a few seconds, and the event ends 0.8 s later: keep the timed
// frames of the throw inside that.
BENCHMARK(BM_EventFrame)->Arg(kTrainingIdle)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventFrame)->Arg(kTrainingThrown)->Iterations(90)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventFrame)->Arg(kRevivalIdle)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
