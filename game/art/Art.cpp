#include "game/art/Art.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "game/art/ArtKit.h"

using namespace eng;

namespace {

// Chosen so that their brightness differs as well as their hue (yellow lightest, then green,
// red, blue), for players who see little of the hue; each carries a symbol besides.
constexpr std::array<Color, 5> kColours = {{
    {0.86f, 0.26f, 0.20f, 1},  // red
    {0.96f, 0.77f, 0.17f, 1},  // yellow
    {0.34f, 0.71f, 0.34f, 1},  // green
    {0.16f, 0.37f, 0.82f, 1},  // blue
    {0.56f, 0.57f, 0.60f, 1},  // gray
}};
constexpr std::array<std::string_view, 5> kSymbols = {"🔥", "⚡", "🌿", "💧", ""};

}  // namespace

Color Art::Colour(int colour) { return kColours[colour >= 0 && colour < 5 ? colour : 4]; }
std::string_view Art::Symbol(int colour) { return kSymbols[colour >= 0 && colour < 5 ? colour : 4]; }

void Art::Preload() {
  // Every picture is drawn on its own, so they are shared out among a few threads; only the
  // font calls and the cache take turns. The biggest go first so no thread is left with one
  // long job at the end.
  std::vector<std::function<void()>> jobs;
  for (int b = 0; b < kBackdrops; ++b) jobs.push_back([b] { Background(static_cast<Backdrop>(b)); });
  for (int i = -1; i < kPortraits; ++i) jobs.push_back([i] { Portrait(i); });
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
  jobs.push_back([] { CompassNeedle(); });

  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t j; (j = next.fetch_add(1)) < jobs.size();) jobs[j]();
  };
  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

void Art::Clear() { eng::art::ClearPictures(); }

size_t Art::cachedCount() { return eng::art::cachedPictureCount(); }

namespace artkit {

using namespace eng::art;

void DrawColourSymbol(Canvas& dst, int colour, Vec2 c, float size, const Sticker& style) {
  std::string_view sym = Art::Symbol(colour);
  if (!sym.empty()) {
    DrawEmoji(dst, sym, c, size, style);
    return;
  }
  // Gray: a faceted diamond, light over dark, so it reads as a mark of its own.
  float r = size * 0.5f;
  Canvas mark(static_cast<int>(size) + 4, static_cast<int>(size) + 4);
  Vec2 m = mark.Centre();
  StarShape outer = Regular(m, r, 4);
  mark.Fill(outer, Solid(Rgb(0x3a3d44)));
  mark.Fill(Regular(m, r - 4, 4), Linear({m.x - r, m.y - r}, {m.x + r, m.y + r}, Rgb(0xf2f3f5), Rgb(0x9a9ea6)));
  mark.Fill(Regular(m, r * 0.42f, 4), Solid(Rgb(0x5d626b)));
  DrawSticker(dst, mark, c, style);
}

}  // namespace artkit
