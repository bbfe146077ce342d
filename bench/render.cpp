// Drawing one frame at 1280 x 720, with the renderer a window uses and with the offscreen one.
//
//   scene:0   the game scene on the map at a fork: background, roads, nodes, the party token
//             and four map dice turning while they wait for a throw.
//   scene:1   a battle-sized scene of engine parts: a background, four members and six enemies
//             (portraits 1.6 units) with three cost slots under each, 16 rotated dice, ten text
//             labels and two bars.
//   window:0  the offscreen renderer (SDL's software renderer into a picture in memory).
//   window:1  a window's renderer, drawn and presented. Without DISPLAY the program starts its
//             own Xvfb; when no window can be opened these runs are skipped.
//
// Times are wall time per frame (the GL driver rasterizes on threads of its own); "cpu_ms" is the
// CPU time of all the program's threads per frame, which a busy machine does not stretch. The
// "allocs" counter is heap allocations per frame. With RENDER_SHOTS=folder set, each run also saves its
// third frame (one drawn from warm caches) there as scene<S>-window<W>.png, to look at or to
// compare across changes.
#include <benchmark/benchmark.h>

#include "GameBench.h"

#include "bench/AllocationCounter.h"

#include <SDL.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/render/DieMesh.h"
#include "engine/render/Fonts.h"
#include "engine/render/ProgressBar.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/scenes/GameScenes.h"

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

constexpr int kWidth = 1280, kHeight = 720;

// ---- a display for the window runs --------------------------------------------------------

// An Xvfb of this program's own when there is no DISPLAY, stopped when the program ends.
class PrivateDisplay {
 public:
  PrivateDisplay() {
    if (std::getenv("DISPLAY")) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    // Made before the fork: the child may only exec.
    const std::string fd = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // no display left behind if the benchmark dies
      close(fds[0]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char number[16] = {};
    ssize_t n = pid_ > 0 ? read(fds[0], number, sizeof number - 1) : -1;
    close(fds[0]);
    if (n <= 0) return;
    number[n] = 0;
    std::string display = ":" + std::to_string(std::atoi(number));
    setenv("DISPLAY", display.c_str(), 1);
  }
  ~PrivateDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

 private:
  pid_t pid_ = -1;
};

std::unique_ptr<eng::Renderer> MakeRenderer(bool windowed) {
  if (!windowed) return eng::Renderer::Offscreen(kWidth, kHeight);
  static PrivateDisplay display;
  eng::WindowOptions o;
  o.title = "bench";
  o.width = kWidth;
  o.height = kHeight;
  return eng::Renderer::Windowed(o);
}

// ---- pictures of the sizes the game's art has ---------------------------------------------

// `w` x `h` pixels: a soft two-colour gradient inside a rounded rectangle of corner radius
// `radius` pixels (half the side makes a disc), transparent outside it.
eng::Sprite Picture(int w, int h, float ppu, Color a, Color b, float radius) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<Uint8*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = std::max({radius - x - 0.5f, x + 0.5f - (w - radius), 0.0f});
      float dy = std::max({radius - y - 0.5f, y + 0.5f - (h - radius), 0.0f});
      float alpha = radius > 0 ? std::clamp(radius + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) : 1.0f;
      float t = 0.5f + 0.5f * std::sin(x * 0.05f + y * 0.08f);
      Uint8* p = px + y * s->pitch + x * 4;
      p[0] = Uint8(255 * (a.r + (b.r - a.r) * t));
      p[1] = Uint8(255 * (a.g + (b.g - a.g) * t));
      p[2] = Uint8(255 * (a.b + (b.b - a.b) * t));
      p[3] = Uint8(255 * alpha);
    }
  return std::make_shared<eng::Image>(s, ppu);
}

constexpr Color kPalette[5] = {
    {0.85f, 0.2f, 0.2f, 1}, {0.95f, 0.8f, 0.2f, 1}, {0.3f, 0.75f, 0.3f, 1}, {0.25f, 0.45f, 0.9f, 1}, {0.6f, 0.6f, 0.6f, 1}};
constexpr Color kCream{0.95f, 0.92f, 0.85f, 1};
constexpr float kArtPpu = 160;  // portraits, faces and slots are drawn at this density

// ---- the battle-sized scene ---------------------------------------------------------------

class BattleScene {
 public:
  BattleScene() {
    eng::SpriteRenderer& back = Sprite(scene_.CreateObject("background"), {0, 0, 10},
                                       Picture(640, 360, 640 / 19.2f, {0.2f, 0.25f, 0.3f, 1}, {0.35f, 0.3f, 0.25f, 1}, 0));
    back.sortingOrder = -10;

    std::array<eng::Sprite, 10> portraits;
    for (int i = 0; i < 10; ++i) portraits[i] = Picture(256, 256, kArtPpu, kPalette[i % 5], kCream, 128);
    std::array<eng::Sprite, 5> slots, faces;
    for (int c = 0; c < 5; ++c) {
      slots[c] = Picture(128, 128, kArtPpu, kPalette[c], {0.1f, 0.1f, 0.1f, 1}, 20);
      faces[c] = Picture(128, 128, kArtPpu, kCream, kPalette[c], 16);
    }

    // Members on the left, enemies on the right, each with a name and three slots under it.
    for (int i = 0; i < 10; ++i) {
      bool member = i < 4;
      int column = member ? i : i - 4;
      Vec3 at = member ? Vec3{-8.4f + column * 1.9f, 2.6f, 0} : Vec3{0.8f + (column % 3) * 2.8f, column < 3 ? 3.2f : 0.4f, 0};
      eng::GameObject& who = scene_.CreateObject(member ? "member" : "enemy");
      Sprite(who, at, portraits[i]).sortingOrder = 1;
      for (int k = 0; k < 3; ++k) {
        eng::GameObject& slot = scene_.CreateObject("slot", &who);
        Sprite(slot, at + Vec3{(k - 1) * 0.6f, -1.3f, 0}, slots[(i + k) % 5]).size = {0.55f, 0.55f};
      }
      auto& name = scene_.CreateObject("name", &who);
      name.transform().SetPosition(at + Vec3{0, 0.95f, 0});
      auto& label = name.AddComponent<eng::TextLabel>();
      label.text = member ? "Member " + std::to_string(i + 1) : "Enemy " + std::to_string(column + 1);
      label.fontSize = 0.32f;
      label.outline = member;
      label.sortingOrder = 3;
    }

    const std::array<Vec3, 6> normals{Vec3{0, 0, -1}, Vec3{1, 0, 0}, Vec3{0, 1, 0},
                                      Vec3{0, -1, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}};
    for (int i = 0; i < 16; ++i) {
      eng::GameObject& obj = scene_.CreateObject("die");
      obj.transform().SetPosition({-7.5f + (i % 8) * 2.0f, -2.4f - (i / 8) * 1.6f, 0});
      obj.transform().SetEulerAngles({17.0f * i, 29.0f * i + 10, 11.0f * i});
      auto& die = obj.AddComponent<eng::DieMesh>();
      die.faceNormals = normals;
      die.sortingOrder = 4;
      for (int k = 0; k < 6; ++k) {
        auto& face = scene_.CreateObject("face", &obj).AddComponent<eng::SpriteRenderer>();
        face.sprite = faces[(i + k) % 5];
        die.faces[k] = &face;
      }
    }

    for (int side = 0; side < 2; ++side) {
      auto& obj = scene_.CreateObject("hp");
      obj.transform().SetPosition({side == 0 ? -5.5f : 4.5f, 4.9f, 0});
      auto& bar = obj.AddComponent<eng::ProgressBar>();
      bar.size = {6, 0.35f};
      bar.value = side == 0 ? 0.8f : 0.45f;
      bar.sortingOrder = 2;
    }
  }

  eng::Scene& scene() { return scene_; }

 private:
  static eng::SpriteRenderer& Sprite(eng::GameObject& obj, Vec3 at, eng::Sprite picture) {
    obj.transform().SetPosition(at);
    auto& s = obj.AddComponent<eng::SpriteRenderer>();
    s.sprite = std::move(picture);
    return s;
  }

  eng::Scene scene_;
};

// ---- the map at a fork --------------------------------------------------------------------

std::unique_ptr<GameBench> MapAtAFork() {
  auto bench = std::make_unique<GameBench>();
  bench->app().StepSeconds(1.5f);  // the token reaches the start and lays out the dice
  return bench;
}

// ---- the benchmark ------------------------------------------------------------------------

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void DrawFrames(benchmark::State& state, eng::Scene& scene, eng::Renderer& r) {
  r.SetRedrawOnlyChanges(false);  // a scene standing still would be drawn once, and nothing measured
  // The first frames make the textures and the text; the timed frames draw what a scene
  // that stands still draws.
  for (int i = 0; i < 3; ++i) {
    r.Draw(scene);
    if (const char* dir = std::getenv("RENDER_SHOTS"); dir && i == 2)
      r.SaveScreenshot((std::filesystem::path(dir) / ("scene" + std::to_string(state.range(0)) + "-window" +
                                                      std::to_string(state.range(1)) + ".png"))
                           .string());
    r.Present();
  }
  unsigned long long before = gAllocations.load();
  const double cpuBefore = ProcessCpuSeconds();
  double drawSeconds = 0, presentSeconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    r.Draw(scene);
    auto t1 = std::chrono::steady_clock::now();
    r.Present();
    drawSeconds += std::chrono::duration<double>(t1 - t0).count();
    presentSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
  }
  double allocations = static_cast<double>(gAllocations.load() - before);
  // All threads of the program: the GL driver's rasterizer threads too.
  state.counters["cpu_ms"] = benchmark::Counter((ProcessCpuSeconds() - cpuBefore) * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["allocs"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
  // A window's renderer queues in Draw and does its work in Present.
  state.counters["draw_ms"] = benchmark::Counter(drawSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["present_ms"] = benchmark::Counter(presentSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["items"] = static_cast<double>(r.drawnItems());
}

void BM_Render(benchmark::State& state) {
  const bool battle = state.range(0) != 0, windowed = state.range(1) != 0;
  std::unique_ptr<GameBench> app;
  std::unique_ptr<BattleScene> fight;
  if (battle)
    fight = std::make_unique<BattleScene>();
  else
    app = MapAtAFork();
  auto r = MakeRenderer(windowed);
  if (!r) {
    state.SkipWithError(windowed ? "no window (no display, and no Xvfb to start)" : "no offscreen renderer");
    return;
  }
  if (windowed) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r->sdl(), &info) == 0) state.SetLabel(info.name);
  }
  DrawFrames(state, battle ? fight->scene() : app->app().scene(), *r);
  r.reset();
}
BENCHMARK(BM_Render)
    ->ArgNames({"scene", "window"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseRealTime()
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
