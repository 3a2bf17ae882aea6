// What the X server itself says of a window, where SDL's answer may not be true: SDL takes the
// display's size for a window asked to go full screen, and sends the game that size, whether or
// not a window manager made the window so (without one nothing does). Used by the Display.
#pragma once

#include <SDL.h>

namespace nubo {

// Whether the window stands on an X server, where these questions can be asked at all.
bool OnWindowServer(SDL_Window* window);
// Whether a window manager runs on the window's screen (it holds the screen's manager
// selection, as every window manager of today does); false when the window is no X window.
bool WindowManagerRuns(SDL_Window* window);
// Where the window stands on the screen and its size, as the server has them once everything
// asked of it so far is done; false when the window is no X window.
bool ServerWindowRect(SDL_Window* window, SDL_Rect& rect);

}  // namespace nubo
