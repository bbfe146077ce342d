#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "engine/core/Program.h"
#include "engine/render/Camera.h"
#include "engine/render/WindowSystem.h"

namespace eng {

ScreenRect FitWindow(ScreenRect usable, FrameBorders frame, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const int roomW = std::max(usable.w - frame.left - frame.right, 1);
  const int roomH = std::max(usable.h - frame.top - frame.bottom, 1);
  ScreenRect r{0, 0, width, height};
  if (width > roomW || height > roomH) {
    // Whole steps of the reduced shape keep 16:9 exact (16 x 9 pixels a step).
    const int g = std::gcd(width, height);
    const int stepW = width / g, stepH = height / g;
    const int steps = std::min(roomW / stepW, roomH / stepH);
    if (steps >= 1) {
      r.w = steps * stepW;
      r.h = steps * stepH;
    } else {  // a shape too odd for whole steps: scale and round down
      const double scale = std::min(double(roomW) / width, double(roomH) / height);
      r.w = std::max(int(width * scale), 1);
      r.h = std::max(int(height * scale), 1);
    }
  }
  const int frameW = r.w + frame.left + frame.right, frameH = r.h + frame.top + frame.bottom;
  r.x = usable.x + std::max((usable.w - frameW) / 2, 0) + frame.left;
  r.y = usable.y + std::max((usable.h - frameH) / 2, 0) + frame.top;
  return r;
}

Vec2 WindowToOutput(Vec2 p, int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return p;
  return {p.x * outputWidth / windowWidth, p.y * outputHeight / windowHeight};
}

namespace {

// The display's usable area (without panels and docks), or its whole area, or the default size.
ScreenRect UsableArea(int display) {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) {
    if (SDL_GetDisplayBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) return {0, 0, 1280, 720};
  }
  return {r.x, r.y, r.w, r.h};
}

ScreenRect Place(SDL_Window* w) {
  ScreenRect r;
  SDL_GetWindowPosition(w, &r.x, &r.y);
  SDL_GetWindowSize(w, &r.w, &r.h);
  return r;
}

void MoveTo(SDL_Window* w, const ScreenRect& r) {
  SDL_SetWindowSize(w, r.w, r.h);
  SDL_SetWindowPosition(w, r.x, r.y);
}

}  // namespace

Window::Window(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s: cannot start video: %s\n", ProgramName(), SDL_GetError());
    return;
  }
  // The close button arrives as the window's close event alone, which the game may answer by
  // asking first; SDL_QUIT is left to mean the program was told to end (a signal, the session).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  const ScreenRect usable = UsableArea(0);
  ScreenRect place = FitWindow(usable, {}, options.width, options.height);
  const std::string& title = options.title.empty() ? Program().title : options.title;
  // Opened as a window even for fullscreen, so that leaving fullscreen has a place to go back to.
  Uint32 flags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
  // A page's canvas gets the screen's own pixels (a phone has two or three per CSS pixel), so
  // text and dice are drawn sharp rather than stretched.
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  window_ = SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h, flags);
  if (!window_) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", ProgramName(), SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  // A window manager's frame is known once the window is shown and its events are read (an X11
  // manager adds it a moment later); the frame must fit as well.
  const Desktop desktop = DesktopOf(window_);
  FrameBorders frame;
  for (int tries = desktop == Desktop::X11Managed ? 30 : 1; tries > 0; --tries) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) frame = {};
    if ((frame.top | frame.left | frame.bottom | frame.right) != 0) break;
    if (tries > 1) SDL_Delay(10);
  }
  if ((frame.top | frame.left | frame.bottom | frame.right) != 0) {
    place = FitWindow(usable, frame, options.width, options.height);
    MoveTo(window_, place);
  }
  windowed_ = place;
  // Keep the window legible: below this the field's text is too small to read.
  SDL_SetWindowMinimumSize(window_, std::min(320, place.w), std::min(180, place.h));
  UpdateCamera();
  if (options.fullscreen) SetFullscreen(true);
}

Window::~Window() {
  if (!window_) return;
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  if (on) {
    windowed_ = Place(window_);
    if (DesktopOf(window_) != Desktop::X11WithoutManager) {
      if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::fprintf(stderr, "%s: cannot switch fullscreen: %s\n", ProgramName(), SDL_GetError());
        return;
      }
    } else {
      // Nobody to ask: the window itself covers the display it is on.
      const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
      SDL_Rect d{};
      if (SDL_GetDisplayBounds(display, &d) != 0) {
        std::fprintf(stderr, "%s: cannot switch fullscreen: %s\n", ProgramName(), SDL_GetError());
        return;
      }
      MoveTo(window_, {d.x, d.y, d.w, d.h});
      SDL_RaiseWindow(window_);
      coveringDisplay_ = true;
    }
  } else {
    if (!coveringDisplay_ && SDL_SetWindowFullscreen(window_, 0) != 0) {
      std::fprintf(stderr, "%s: cannot leave fullscreen: %s\n", ProgramName(), SDL_GetError());
      return;
    }
    coveringDisplay_ = false;
    MoveTo(window_, windowed_);
  }
  fullscreen_ = on;
  UpdateCamera();
}

void Window::OutputSize(int& width, int& height) const {
  width = height = 0;
  if (!window_) return;
  if (SDL_Renderer* r = SDL_GetRenderer(window_); r && SDL_GetRendererOutputSize(r, &width, &height) == 0)
    return;
  // Reached when the window has no renderer yet, or its size cannot be read.
  SDL_GetWindowSizeInPixels(window_, &width, &height);
}

float Window::PixelsPerPoint() const {
  int w = 0, h = 0, pointsW = 0, pointsH = 0;
  OutputSize(w, h);
  if (window_) SDL_GetWindowSize(window_, &pointsW, &pointsH);
  return w > 0 && pointsW > 0 ? static_cast<float>(w) / static_cast<float>(pointsW) : 1.0f;
}

void Window::UpdateCamera() {
  int w, h;
  OutputSize(w, h);
  // A size of zero leaves the camera at its last usable one.
  if (w > 0 && h > 0) Camera::main().SetWindowSize(w, h);
}

Vec2 Window::ToOutputPixels(float x, float y) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  OutputSize(ow, oh);
  return WindowToOutput({x, y}, ww, wh, ow, oh);
}

InputEvent Window::Pointer(InputEvent::Type type, Vec2 pixels) const {
  InputEvent e;
  e.type = type;
  e.screen = pixels;
  e.world = Camera::main().ScreenToWorldPoint(pixels);
  return e;
}

// After focus is lost the real releases may go elsewhere, so they are made up here from the held
// state. Clearing pointerHeld_ also makes a late mouse button release count for nothing.
void Window::ReleaseEverything(std::vector<InputEvent>& out) {
  if (pointerHeld_) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    out.push_back(Pointer(InputEvent::Type::PointerUp, ToOutputPixels(float(x), float(y))));
    pointerHeld_ = false;
    finger_ = -1;
  }
  for (Key k : heldKeys_) out.push_back(InputEvent::KeyRelease(k));
  heldKeys_.clear();
}

void Window::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  using T = InputEvent::Type;
  switch (e.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (window_ && e.window.windowID != SDL_GetWindowID(window_)) break;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back(InputEvent::Close());
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateCamera();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED ||
          e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
        redraw_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything(out);
      break;
    // A touch also arrives as a synthesized mouse event; the finger events carry it instead.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || pointerHeld_) break;
      pointerHeld_ = true;
      out.push_back(Pointer(T::PointerDown, ToOutputPixels(float(e.button.x), float(e.button.y))));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !pointerHeld_ ||
          finger_ != -1)
        break;
      pointerHeld_ = false;
      out.push_back(Pointer(T::PointerUp, ToOutputPixels(float(e.button.x), float(e.button.y))));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ != -1) break;
      out.push_back(Pointer(T::PointerMove, ToOutputPixels(float(e.motion.x), float(e.motion.y))));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // a mouse dressed up as a finger
      // Finger positions are fractions of the window.
      int ow = 0, oh = 0;
      OutputSize(ow, oh);
      Vec2 p{e.tfinger.x * ow, e.tfinger.y * oh};
      long long id = static_cast<long long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        if (pointerHeld_) break;  // a second finger is not a second pointer
        pointerHeld_ = true;
        finger_ = id;
        out.push_back(Pointer(T::PointerDown, p));
      } else if (id == finger_) {
        if (e.type == SDL_FINGERMOTION) {
          out.push_back(Pointer(T::PointerMove, p));
        } else {
          pointerHeld_ = false;
          finger_ = -1;
          out.push_back(Pointer(T::PointerUp, p));
        }
      }
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11) {
        SetFullscreen(!fullscreen_);
        break;
      }
      if (std::find(heldKeys_.begin(), heldKeys_.end(), e.key.keysym.sym) == heldKeys_.end())
        heldKeys_.push_back(e.key.keysym.sym);
      out.push_back(InputEvent::KeyPress(e.key.keysym.sym));
      break;
    case SDL_KEYUP: {
      if (e.key.keysym.sym == SDLK_F11) break;
      auto it = std::find(heldKeys_.begin(), heldKeys_.end(), e.key.keysym.sym);
      if (it != heldKeys_.end()) heldKeys_.erase(it);
      out.push_back(InputEvent::KeyRelease(e.key.keysym.sym));
      break;
    }
    default:
      break;
  }
}

// Runs until the queue is empty, so events queued while others are being translated are picked up
// in the same call.
void Window::PollEvents(std::vector<InputEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e, out);
}

}  // namespace eng
