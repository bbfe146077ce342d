#pragma once
// What the desktop under a window is. Kept apart from the window's own code because the X11
// headers define macros (KeyPress, None, ...) that clash with the engine's names.
struct SDL_Window;

namespace eng {

enum class Desktop {
  Other,             // a system whose windows always have someone to frame and fullscreen them
  X11Managed,        // X11 with a window manager: it frames the window, a little after it shows
  X11WithoutManager  // a bare X server (a virtual screen): no frame, and a fullscreen request
                     // changes SDL's idea of the window's size but not the window
};

Desktop DesktopOf(SDL_Window* window);

}  // namespace eng
