#include "engine/app/Platform.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <string>

#include "engine/app/App.h"
#include "engine/art/PictureCache.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Clips.h"
#include "engine/audio/TrackCache.h"
#include "engine/core/Program.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/save/CacheFiles.h"
#include "engine/save/UserFolders.h"

namespace eng {

namespace {

#if defined(__GLIBC__)
// Blocks from this size on (canvases, pictures, textures) are mapped on their own.
constexpr int kOwnMappingBytes = 512 * 1024;
#endif

// Where this build keeps its slow pictures: in the user's picture cache (PictureCache), in a
// folder named after the binary (its size and time) and the fonts it draws with, so another
// build or another font never reads them. Builds sharing the cache keep their own folders; one
// no build used for a month goes, and so do those beyond the few used last.
std::filesystem::path PictureFolder() {
  namespace fs = std::filesystem;
  const fs::path root = PictureCache();
  if (root.empty()) return {};
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const auto size = fs::file_size(exe, ec);
  if (ec) return {};
  // The clock's count is not always a standard integer type (128 bits in some libraries).
  const auto time = static_cast<long long>(fs::last_write_time(exe, ec).time_since_epoch().count());
  if (ec) return {};
  const std::string identity = exe.string() + "|" + std::to_string(size) + "|" + std::to_string(time) + "|" +
                               Fonts::TextPath() + "|" + Fonts::EmojiPath();
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : identity) h = (h ^ c) * 1099511628211ull;
  char name[24];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
  cache::KeepOwnFolder(root, name);
  return root / name;
}

// SIGTERM and SIGINT end a headless run as closing the window ends a windowed one: at the end
// of the frame, with the report and the save written. (A window gets them from SDL as a quit.)
// A second signal, should the run not come to its end, ends the process at once.
volatile std::sig_atomic_t gStopSignal = 0;

void OnStopSignal(int signal) { gStopSignal = signal; }

void EndOnStopSignals(App& app) {
  gStopSignal = 0;
  struct sigaction act {};
  act.sa_handler = OnStopSignal;
  act.sa_flags = SA_RESETHAND;
  sigemptyset(&act.sa_mask);
  sigaction(SIGTERM, &act, nullptr);
  sigaction(SIGINT, &act, nullptr);
  app.SetEventSource([&app](std::vector<InputEvent>&) {
    if (gStopSignal) app.Quit();
  });
}

// A window needs a display. Without one SDL would pick a driver that opens an invisible window,
// and the game would play unseen until killed; a driver the user chose is theirs to choose.
std::string NoDisplay() {
#ifdef __EMSCRIPTEN__
  return {};  // a page always has its canvas
#endif
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")) return {};
  return std::string(ProgramName()) + ": no display (neither DISPLAY nor WAYLAND_DISPLAY is set); set one, or use --headless";
}

}  // namespace

std::unique_ptr<Platform> Platform::Start(App& app, std::string& error) {
  std::unique_ptr<Platform> p(new Platform());
  const AppOptions& o = app.options();
  p->headless_ = o.headless;
  if (!o.headless) {
    error = NoDisplay();
    if (!error.empty()) return nullptr;
  }
#if defined(__GLIBC__)
  // One heap for every thread. The workers draw pictures on canvases of many megabytes; in heaps
  // of their own, what one freed stays there while the next is drawn in another, and a headless
  // bot run peaked some 20 MB higher (at no gain in speed: the drawing allocates little else).
  mallopt(M_ARENA_MAX, 1);
#endif
  // Both fonts are needed by every screen; a missing one stops here with its package name.
  Fonts::TextPath();
  Fonts::EmojiPath();
  art::KeepSlowPicturesIn(PictureFolder());
  // Without a window a frame is drawn only for a screenshot: a picture is made when one needs it.
  art::DrawPicturesWhenNeeded(o.headless);
  TrackCache(TrackCache::DefaultFolder()).Tidy();
  // Sound first: its clips are made on a worker thread while the window opens and the scene
  // loads. Nobody hears a headless run: it opens no device, and so no sound is made for it.
  Audio::Init(o.mute || o.headless);
  Clips::Preload();

  if (o.headless) {
    EndOnStopSignals(app);
    // Headless runs make pictures only when a screenshot is due; the same code draws them.
    if (!o.screenshots.empty()) p->renderer_ = Renderer::Offscreen(o.width, o.height);
  } else {
#if defined(__GLIBC__)
    // Pictures are drawn on float canvases of many megabytes, freed as soon as drawn. Left to
    // itself glibc raises its mapping threshold past the first one freed and keeps every later
    // one in the heap for good; a fixed threshold gives each its own mapping, returned when
    // freed. It costs the start some page faults (about 40 ms in a window), so only a window,
    // whose memory counts, pays them.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
    WindowOptions w;
    w.fullscreen = o.fullscreen;
    w.width = o.width, w.height = o.height;
    p->renderer_ = Renderer::Windowed(w);
    if (!p->renderer_) {
      error = std::string(ProgramName()) + ": cannot open a window (try --headless)";
      return nullptr;
    }
    app.SetRealTime(true);
    Window* window = p->renderer_->window();
    app.SetEventSource([window, &app](std::vector<InputEvent>& out) {
      window->PollEvents(out);
      if (window->closeRequested()) app.Quit();
    });
  }
  if (!o.screenshots.empty() && !p->renderer_) {
    error = std::string(ProgramName()) + ": cannot draw screenshots";
    return nullptr;
  }
  Platform* raw = p.get();
  app.AddSceneSetupHook([raw](Scene&) { raw->sceneShown_ = false; });
  app.AddAfterFrameHook([raw, &app] { raw->AfterFrame(app); });
  return p;
}

Platform::~Platform() {
  art::StopPrefetch();  // no picture is drawn or set aside while the textures and fonts close
  renderer_.reset();
  Audio::Shutdown();
  Fonts::CloseAll();
}

void Platform::AfterFrame(App& app) {
  const auto& shots = app.options().screenshots;
  bool due = false;
  for (const auto& s : shots) due |= s.frame == app.frame();
  const bool draw = renderer_ && (!headless_ || due);
  if (draw) renderer_->Draw(app.scene());
  // What a scene's first frame did not show (its hidden views) need not stay in memory, and the
  // next start reads it back instead of drawing it. A frame nobody saw shows nothing: what it
  // made (a tutorial card, a view's picture) goes aside at once, as a window would free it.
  if (!sceneShown_ || (!draw && art::picturesFinished() != setAsideAt_)) {
    if (!sceneShown_) art::HandOutLater();  // the pictures of its hidden views, drawn off this thread
    sceneShown_ = true;
    setAsideAt_ = art::picturesFinished();
    art::SetAsideUnshown();
  }
  if (!draw) return;
  for (const auto& s : shots)
    if (s.frame == app.frame() && !renderer_->SaveScreenshot(s.file))
      app.OutputFailed("the screenshot of frame " + std::to_string(s.frame) + " (" + s.file + ")");
  renderer_->SyncToDisplay(app.targetFrameRate());
  renderer_->Present();
}

}  // namespace eng
