/*
 * Puts questions about a window straight to the X server, over the connection SDL already holds.
 * Each public function first gets the display and window id through X11Of and answers false when
 * there are none. Builds without SDL's X11 driver answer false throughout.
 */
#include "platform/WindowServer.h"

// On X11 builds this brings in Xlib, whose macros (None, Bool, Status...) stay in this file.
#include <SDL_syswm.h>

#include <string>

namespace nubo {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

bool X11Of(SDL_Window* window, ::Display*& display, ::Window& xwindow) {
  if (!window) return false;
  // SDL reads the version from the struct to learn its layout, so it is set before the call; the
  // x11 member is valid only once the subsystem is known to be X11.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return display != nullptr;
}

}  // namespace

bool OnWindowServer(SDL_Window* window) {
  ::Display* display = nullptr;
  ::Window xwindow = 0;
  return X11Of(window, display, xwindow);
}

bool WindowManagerRuns(SDL_Window* window) {
  ::Display* display = nullptr;
  ::Window xwindow = 0;
  if (!X11Of(window, display, xwindow)) return false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, xwindow, &attributes)) return false;
  // The selection is named by screen number: WM_S0 for screen 0.
  const std::string selection = "WM_S" + std::to_string(XScreenNumberOfScreen(attributes.screen));
  const Atom atom = XInternAtom(display, selection.c_str(), False);
  return XGetSelectionOwner(display, atom) != None;
}

bool ServerWindowRect(SDL_Window* window, SDL_Rect& rect) {
  ::Display* display = nullptr;
  ::Window xwindow = 0;
  if (!X11Of(window, display, xwindow)) return false;
  XSync(display, False);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, xwindow, &attributes)) return false;
  int x = 0, y = 0;
  ::Window child = 0;
  // The attributes' own x and y are relative to the parent, which may be a window manager's frame,
  // so the window's origin is translated to the root.
  if (!XTranslateCoordinates(display, xwindow, attributes.root, 0, 0, &x, &y, &child)) return false;
  rect = {x, y, attributes.width, attributes.height};
  return true;
}

#else

bool OnWindowServer(SDL_Window*) {
  return false;
}
bool WindowManagerRuns(SDL_Window*) {
  return false;
}
bool ServerWindowRect(SDL_Window*, SDL_Rect&) {
  return false;
}

#endif

}  // namespace nubo
