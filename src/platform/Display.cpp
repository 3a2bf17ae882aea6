#include "platform/Display.h"

#include <algorithm>
#include <cmath>

#include "platform/PictureDecode.h"
#include "platform/WindowServer.h"

namespace nubo {
namespace {

constexpr int kTitleBarAllowance = 32;  // pixels
// How long a window manager may take to make a window full screen, past the tenth of a second
// SDL itself waits for any change. Waited at most once: one that never does is not asked again.
constexpr Uint64 kManagerWaitMs = 500;

SDL_Rect BoundsOf(SDL_Window* window) {
  SDL_Rect bounds{0, 0, 0, 0};
  const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
  if (SDL_GetDisplayBounds(display, &bounds) != 0) bounds = {0, 0, 0, 0};
  return bounds;
}

// The window's size for a field of fieldW x fieldH: the field's own size if it fits the part of
// the display that task bars and docks leave free, else shrunk to fit it, keeping the field's
// shape. The frame and title bar are the window manager's and unknown before the window is
// framed: a title bar's height is allowed for.
void FitToDisplay(int display, int fieldW, int fieldH, int& w, int& h) {
  w = fieldW;
  h = fieldH;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  const int roomW = usable.w, roomH = usable.h - kTitleBarAllowance;
  if (roomW <= 0 || roomH <= 0 || (fieldW <= roomW && fieldH <= roomH)) return;
  const double scale =
      std::min(static_cast<double>(roomW) / fieldW, static_cast<double>(roomH) / fieldH);
  w = std::max(1, static_cast<int>(fieldW * scale));
  h = std::max(1, static_cast<int>(fieldH * scale));
}

}  // namespace

SDL_Rect LetterBox(int w, int h, int viewW, int viewH) {
  const double scale = std::min(static_cast<double>(w) / viewW, static_cast<double>(h) / viewH);
  const int bw = std::max(1, static_cast<int>(std::lround(viewW * scale)));
  const int bh = std::max(1, static_cast<int>(std::lround(viewH * scale)));
  return {(w - bw) / 2, (h - bh) / 2, bw, bh};
}

Display::~Display() {
  Close();
}

bool Display::Open(const GraphicsConfig& config, std::string& error) {
  if (!config.window) return true;
  // High-DPI screens get a drawable of their own pixel size: the field is letter-boxed into the
  // drawable's size, never into the window's size in points.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The field is tall and most screens are not.
  int winW = config.windowWidth, winH = config.windowHeight;
  if (winW <= 0 || winH <= 0) FitToDisplay(0, config.width, config.height, winW, winH);
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             winW, winH, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Small enough for any desk, large enough that the buttons stay something to aim at.
  SDL_SetWindowMinimumSize(window_, config.width / 4, config.height / 4);
  fullscreen_ = config.fullscreen;
  if (fullscreen_ && OnWindowServer(window_) && !FillsDisplay()) {
    // Nothing took the request: the window stands where it would have opened, at its size.
    SDL_SetWindowFullscreen(window_, 0);
    const SDL_Rect bounds = BoundsOf(window_);
    windowed_ = {bounds.x + (bounds.w - winW) / 2, bounds.y + (bounds.h - winH) / 2, winW, winH};
    byHand_ = true;
    CoverDisplay();
  }
  return true;
}

void Display::Close() {
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

void Display::SetFullscreen(bool on) {
  if (!window_ || on == fullscreen_) {
    fullscreen_ = on;
    return;
  }
  fullscreen_ = on;
  if (!on) {
    if (covering_)
      Uncover();
    else
      SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  // Without a window manager nobody would answer: not even asked.
  if (!byHand_ && OnWindowServer(window_) && !WindowManagerRuns(window_)) byHand_ = true;
  if (!byHand_) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!OnWindowServer(window_) || FillsDisplay()) return;
    SDL_SetWindowFullscreen(window_, 0);
    byHand_ = true;
  }
  CoverDisplay();
}

bool Display::FillsDisplay() const {
  const SDL_Rect bounds = BoundsOf(window_);
  if (bounds.w <= 0 || bounds.h <= 0) return true;
  const Uint64 until = SDL_GetTicks64() + (WindowManagerRuns(window_) ? kManagerWaitMs : 0);
  for (;;) {
    SDL_Rect at;
    if (!ServerWindowRect(window_, at)) return true;
    if (at.w == bounds.w && at.h == bounds.h) return true;
    if (SDL_GetTicks64() >= until) return false;
    SDL_Delay(10);
  }
}

void Display::CoverDisplay() {
  const SDL_Rect bounds = BoundsOf(window_);
  if (bounds.w <= 0 || bounds.h <= 0) return;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, bounds.x, bounds.y);
  SDL_SetWindowSize(window_, bounds.w, bounds.h);
  SDL_RaiseWindow(window_);
  covering_ = true;
}

void Display::Uncover() {
  covering_ = false;
  SDL_SetWindowBordered(window_, SDL_TRUE);
  SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

int Display::Width(int fallback) const {
  int w = fallback, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return w;
}
int Display::Height(int fallback) const {
  int w = 0, h = fallback;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return h;
}
int Display::ScreenWidth(int fallback) const {
  SDL_DisplayMode mode;
  if (window_ && SDL_GetDesktopDisplayMode(0, &mode) == 0) return mode.w;
  return fallback;
}
int Display::ScreenHeight(int fallback) const {
  SDL_DisplayMode mode;
  if (window_ && SDL_GetDesktopDisplayMode(0, &mode) == 0) return mode.h;
  return fallback;
}

Point Display::ToView(double px, double py, int viewW, int viewH, int outW, int outH) const {
  if (!window_) return {px, py};
  // Events come in window points, the letter-box stands in drawable pixels: on a high-DPI
  // screen there are more pixels than points.
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (ww <= 0 || wh <= 0 || outW <= 0 || outH <= 0) return {px, py};
  const double sx = static_cast<double>(outW) / ww, sy = static_cast<double>(outH) / wh;
  const SDL_Rect box = LetterBox(outW, outH, viewW, viewH);
  return {(px * sx - box.x) * viewW / box.w, (py * sy - box.y) * viewH / box.h};
}

bool Display::SetIcon(const std::string& path) {
  if (!window_) return true;
  std::string error;
  SDL_Surface* icon = LoadPng(path, 0, 0, error);
  if (!icon) return false;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace nubo
