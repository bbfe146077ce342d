/*
 * Tells whether a window sits on X11 and whether a window manager runs there, by reading from the
 * root window the property such managers set; built without X11 support, it answers Other for
 * every window.
 */
#include "engine/render/WindowSystem.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(ENGINE_HAS_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace eng {

Desktop DesktopOf(SDL_Window* window) {
#if defined(ENGINE_HAS_X11) && defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return Desktop::Other;
  Display* display = info.info.x11.display;
  // A window manager that follows the desktop conventions names its check window on the root.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // The lookup does not create the name, so None means nobody on this server has used it.
  if (check == None) return Desktop::X11WithoutManager;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &items, &left, &data);
  // Success alone is not enough: a missing property also returns it, with type None.
  const bool found = status == Success && type == XA_WINDOW && items == 1;
  if (data) XFree(data);
  return found ? Desktop::X11Managed : Desktop::X11WithoutManager;
#else
  (void)window;
  return Desktop::Other;
#endif
}

}  // namespace eng
