#pragma once
// The game window: resizable, 1280 x 720 unless told otherwise or the screen is smaller (then the
// largest size of that shape that fits, frame included), centred on the screen's usable area;
// fullscreen at the desktop's resolution on request and on F11, which also brings the window
// back to its size and place. It turns SDL's events into the engine's input events: the left mouse button and
// the first finger on a touch screen are the primary pointer; positions go through the main
// camera, so a resize (which updates the camera) keeps pointer world positions right.
#include <string>
#include <vector>

#include "engine/input/Input.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

// A rectangle of screen coordinates (the window's client area, or a display's area).
struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ScreenRect&) const = default;
};

// What a window manager's frame adds on each side of the client area.
struct FrameBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// Where a window of `width` x `height` goes on a display whose usable area is `usable`, its
// frame drawn around it: that size when the framed window fits, else the largest size of the
// same shape that does (16:9 stays exactly 16:9), at least 1 x 1; centred with the frame inside.
ScreenRect FitWindow(ScreenRect usable, FrameBorders frame, int width, int height);

// A point in window coordinates as a point in the drawable's pixels (a high-density screen has
// more pixels than window coordinates).
Vec2 WindowToOutput(Vec2 point, int windowWidth, int windowHeight, int outputWidth, int outputHeight);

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
  // Drawable pixels per window coordinate: 1, or more on a high-density screen that gives the
  // window more pixels than coordinates.
  float PixelsPerPoint() const;
  // The program was told to end (SIGINT, SIGTERM, the session closing): it quits at once.
  bool closeRequested() const { return closeRequested_; }

  // On: the whole display the window is on, the picture letterboxed by the camera. Off: the
  // size and place the window had before.
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }

  // Pixels the renderer draws into (the drawable, which may differ from window coordinates on
  // high-density screens); the camera is kept at this size.
  void OutputSize(int& width, int& height) const;
  void UpdateCamera();

  // Whether the window's picture was lost or resized since the last call (shown, uncovered,
  // restored, resized): the next frame is drawn whole and presented.
  bool TakeRedraw() {
    const bool r = redraw_;
    redraw_ = false;
    return r;
  }

  // Converts one SDL event; exposed so tests can hand in events without a real display.
  void Translate(const SDL_Event& e, std::vector<InputEvent>& out);

 private:
  Vec2 ToOutputPixels(float windowX, float windowY) const;
  InputEvent Pointer(InputEvent::Type type, Vec2 pixels) const;
  void ReleaseEverything(std::vector<InputEvent>& out);

  SDL_Window* window_ = nullptr;
  bool closeRequested_ = false;
  bool redraw_ = true;
  bool fullscreen_ = false;
  // Fullscreen drawn by covering the display ourselves (no window manager to ask).
  bool coveringDisplay_ = false;
  ScreenRect windowed_;  // the window's place to come back to from fullscreen
  bool pointerHeld_ = false;
  long long finger_ = -1;    // the finger that is the primary pointer while it touches; -1 = none
  std::vector<Key> heldKeys_;  // released when focus goes, so no key sticks down
};

}  // namespace eng
