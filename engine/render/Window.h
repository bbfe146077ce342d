#pragma once
// The game window: resizable, 1280 x 720 unless told otherwise, desktop fullscreen on request
// and on F11. It turns SDL's events into the engine's input events: the left mouse button and
// the first finger on a touch screen are the primary pointer; positions go through the main
// camera, so a resize (which updates the camera) keeps pointer world positions right.
#include <string>
#include <vector>

#include "engine/input/Input.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

struct WindowOptions {
  std::string title;  // empty: the program's title
  int width = 1280, height = 720;
  bool fullscreen = false;
};

class Window {
 public:
  // Starts SDL's video subsystem and opens the window; on failure says why in one line and
  // reads as !ok().
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool ok() const { return window_ != nullptr; }
  SDL_Window* sdl() const { return window_; }

  // Appends this frame's pointer and key events to `out`. Key repeats are dropped (a held key
  // is one press); F11 is taken here to toggle fullscreen and never reaches the game. The close
  // button is a Close event, which the app hands to the scene.
  void PollEvents(std::vector<InputEvent>& out);
  // The program was told to end (SIGINT, SIGTERM, the session closing): it quits at once.
  bool closeRequested() const { return closeRequested_; }

  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }

  // Pixels the renderer draws into (the drawable, which may differ from window coordinates on
  // high-density screens); the camera is kept at this size.
  void OutputSize(int& width, int& height) const;
  void UpdateCamera();

  // Converts one SDL event; exposed so tests can hand in events without a real display.
  void Translate(const SDL_Event& e, std::vector<InputEvent>& out);

 private:
  Vec2 ToOutputPixels(float windowX, float windowY) const;
  InputEvent Pointer(InputEvent::Type type, Vec2 pixels) const;
  void ReleaseEverything(std::vector<InputEvent>& out);

  SDL_Window* window_ = nullptr;
  bool closeRequested_ = false;
  bool fullscreen_ = false;
  bool pointerHeld_ = false;
  long long finger_ = -1;    // the finger that is the primary pointer while it touches; -1 = none
  std::vector<Key> heldKeys_;  // released when focus goes, so no key sticks down
};

}  // namespace eng
