#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Program.h"
#include "engine/render/Camera.h"

namespace eng {

Window::Window(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s: cannot start video: %s\n", ProgramName(), SDL_GetError());
    return;
  }
  // The close button arrives as the window's close event alone, which the game may answer by
  // asking first; SDL_QUIT is left to mean the program was told to end (a signal, the session).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const std::string& title = options.title.empty() ? Program().title : options.title;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(options.width, 1),
                             std::max(options.height, 1), flags);
  if (!window_) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", ProgramName(), SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  fullscreen_ = options.fullscreen;
  // Keep the window legible: below this the field's text is too small to read.
  SDL_SetWindowMinimumSize(window_, 320, 180);
  UpdateCamera();
}

Window::~Window() {
  if (!window_) return;
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    std::fprintf(stderr, "%s: cannot switch fullscreen: %s\n", ProgramName(), SDL_GetError());
    return;
  }
  fullscreen_ = on;
  UpdateCamera();
}

void Window::OutputSize(int& width, int& height) const {
  width = height = 0;
  if (!window_) return;
  if (SDL_Renderer* r = SDL_GetRenderer(window_); r && SDL_GetRendererOutputSize(r, &width, &height) == 0)
    return;
  SDL_GetWindowSizeInPixels(window_, &width, &height);
}

void Window::UpdateCamera() {
  int w, h;
  OutputSize(w, h);
  if (w > 0 && h > 0) Camera::main().SetWindowSize(w, h);
}

Vec2 Window::ToOutputPixels(float x, float y) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  OutputSize(ow, oh);
  if (ww <= 0 || wh <= 0 || ow <= 0 || oh <= 0) return {x, y};
  return {x * ow / ww, y * oh / wh};
}

InputEvent Window::Pointer(InputEvent::Type type, Vec2 pixels) const {
  InputEvent e;
  e.type = type;
  e.screen = pixels;
  e.world = Camera::main().ScreenToWorldPoint(pixels);
  return e;
}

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

void Window::PollEvents(std::vector<InputEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e, out);
}

}  // namespace eng
