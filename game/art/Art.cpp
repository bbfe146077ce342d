#include "game/art/Art.h"

#include <array>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/Workers.h"
#include "game/art/ArtKit.h"

using namespace eng;

void Art::Preload() {
  // Every picture is drawn on its own, so they are shared out among a few threads; only the
  // font calls and the cache take turns. The biggest go first so no thread is left with one
  // long job at the end.
  std::vector<std::function<void()>> jobs;
  for (int b = 0; b < kBackdrops; ++b) jobs.push_back([b] { Background(static_cast<Backdrop>(b)); });
  for (int i = -1; i < kPortraits; ++i) jobs.push_back([i] { Portrait(i); });
  for (int i = 0; i < kBossFirst; ++i) jobs.push_back([i] { EnemyPortrait(i); });
  jobs.push_back([] { StunMark(); });
  jobs.push_back([] { CompassRose(); });
  jobs.push_back([] { Chest(false); });
  jobs.push_back([] { Chest(true); });
  for (int k = 0; k < kNodeKinds; ++k) jobs.push_back([k] { NodeIcon(k); });
  for (int n = 1; n <= 9; ++n) jobs.push_back([n] { LevelNumber(n); });
  for (int c = 0; c < kDieColours; ++c) jobs.push_back([c] { DieFace(c); });
  jobs.push_back([] { BlankFace(); });
  for (int c = 0; c < kSlotColours; ++c)
    for (SlotState s : {SlotState::Open, SlotState::Filled, SlotState::Stunned}) jobs.push_back([c, s] { Slot(c, s); });
  for (int c = 0; c < kDieColours; ++c) jobs.push_back([c] { RoadMarker(c); });
  for (int c = 0; c < kDieColours; ++c) jobs.push_back([c] { ColourMark(c); });
  jobs.push_back([] { Halo(); });
  jobs.push_back([] { Heart(); });
  jobs.push_back([] { CompassNeedle(); });
  jobs.push_back([] { Glow(); });
  jobs.push_back([] { EndingPicture(); });

  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t j; (j = next.fetch_add(1)) < jobs.size();) jobs[j]();
  };
  const unsigned threads = workers::Threads(1, 8);
  std::vector<std::thread> pool(threads - 1);
  for (auto& t : pool)
    if (!workers::Spawn(t, work)) break;  // the caller's share grows by what no thread takes
  work();
  for (auto& t : pool)
    if (t.joinable()) t.join();
}

void Art::Clear() { eng::art::ClearPictures(); }

size_t Art::cachedCount() { return eng::art::cachedPictureCount(); }
