#include "engine/app/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/app/App.h"
#include "engine/art/PictureCache.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Clips.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace eng {

std::unique_ptr<Platform> Platform::Start(App& app, std::string& error) {
  std::unique_ptr<Platform> p(new Platform());
  const AppOptions& o = app.options();
  p->headless_ = o.headless;
  // Both fonts are needed by every screen; a missing one stops here with its package name.
  Fonts::TextPath();
  Fonts::EmojiPath();
  // Sound first: its clips are made on a worker thread while the window opens and the scene
  // loads. Nobody hears a headless run: it opens no device, and so no sound is made for it.
  Audio::Init(o.mute || o.headless);
  Clips::Preload();

  if (o.headless) {
    // Headless runs make pictures only when a screenshot is due; the same code draws them.
    if (!o.screenshots.empty()) p->renderer_ = Renderer::Offscreen(1280, 720);
  } else {
    WindowOptions w;
    w.fullscreen = o.fullscreen;
    p->renderer_ = Renderer::Windowed(w);
    if (!p->renderer_) {
      error = "fateroll: cannot open a window (try --headless)";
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
    error = "fateroll: cannot draw screenshots";
    return nullptr;
  }
  Platform* raw = p.get();
  app.AddAfterFrameHook([raw, &app] { raw->AfterFrame(app); });
  return p;
}

Platform::~Platform() {
  renderer_.reset();
  Audio::Shutdown();
  art::StopPrefetch();  // no picture is drawn while the fonts close
  Fonts::CloseAll();
}

void Platform::AfterFrame(App& app) {
  if (!renderer_) return;
  const auto& shots = app.options().screenshots;
  bool due = false;
  for (const auto& s : shots) due |= s.frame == app.frame();
  if (headless_ && !due) return;
  renderer_->Draw(app.scene());
  for (const auto& s : shots)
    if (s.frame == app.frame() && !renderer_->SaveScreenshot(s.file))
      app.OutputFailed("the screenshot of frame " + std::to_string(s.frame) + " (" + s.file + ")");
  renderer_->Present();
}

}  // namespace eng
