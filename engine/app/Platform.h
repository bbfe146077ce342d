#pragma once
// Wires the back ends into an App for a program run: the window (or an offscreen picture for
// headless screenshots), rendering and screenshots after every frame, the window's input, sound
// (its clips made on a worker thread from the start).
// Tests that need none of this use a bare App.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class App;
class Renderer;
class Scene;

class Platform {
 public:
  // Opens what the app's options ask for. On failure says why in `error` (one line) and
  // returns null.
  static std::unique_ptr<Platform> Start(App& app, std::string& error);
  ~Platform();

  Renderer* renderer() const { return renderer_.get(); }

 private:
  Platform() = default;
  void AfterFrame(App& app);

  std::unique_ptr<Renderer> renderer_;
  bool headless_ = true;
  size_t nextShot_ = 0;  // screenshots are sorted by frame
  bool sceneShown_ = false;  // the scene's first frame has ended
  uint64_t setAsideAt_ = 0;  // art::picturesFinished() at the last setting aside
};

}  // namespace eng
