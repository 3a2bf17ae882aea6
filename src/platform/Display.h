// The window the field is shown in: opening it at a size that fits the screen, full screen and
// back, its sizes and icon, where the field stands in it (the letter-box) and where a window
// point falls on the field. A headless run has no window, and every answer falls back to the
// field's own size. Used by Graphics and by the drawing back ends that show a window.
//
// Full screen is the window manager's to make (SDL_WINDOW_FULLSCREEN_DESKTOP). An X server may
// have no window manager at all (a kiosk, an xinit session), or one that leaves the request
// alone; the window then keeps its size while SDL tells the game it has the display's, and the
// window shows the top-left corner of a frame made for the whole screen. There the window goes
// over the display itself: borderless, at the display's bounds, and back to the place and size
// it had when full screen ends.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/Graphics.h"

namespace nubo {

// Where the field stands in an area of w x h pixels: as large as fits whole, centred, on whole
// pixels (a field that starts between two pixels is blurred at any scale).
SDL_Rect LetterBox(int w, int h, int viewW, int viewH);

class Display {
 public:
  Display() = default;
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Opens the window, or none when config.window is false.
  bool Open(const GraphicsConfig& config, std::string& error);
  void Close();
  SDL_Window* Window() const { return window_; }

  void SetFullscreen(bool on);
  bool Fullscreen() const { return fullscreen_; }
  // The window's size in points, and the screen's; without a window, the fallback.
  int Width(int fallback) const;
  int Height(int fallback) const;
  int ScreenWidth(int fallback) const;
  int ScreenHeight(int fallback) const;
  // A window point in view units, through the letter-box of a view of viewW x viewH in the
  // drawable of outW x outH pixels.
  Point ToView(double px, double py, int viewW, int viewH, int outW, int outH) const;
  // False when the picture cannot be read; true without a window, which has nothing to show.
  bool SetIcon(const std::string& path);

 private:
  // Whether the window, asked to go full screen, came to fill its display; with a window
  // manager, what it does is waited for a moment.
  bool FillsDisplay() const;
  // Full screen by the window's own size and place, and back to windowed_.
  void CoverDisplay();
  void Uncover();

  SDL_Window* window_ = nullptr;
  bool fullscreen_ = false;
  bool byHand_ = false;    // no window manager makes full screen here: the window does
  bool covering_ = false;  // full screen by hand now
  SDL_Rect windowed_{};    // where the window stood, and its size, before that
};

}  // namespace nubo
