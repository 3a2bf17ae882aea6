#include "frontend/DisplayScaling.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"

namespace nubo {
namespace {

constexpr double kBaseWidth = 640, kBaseHeight = 960;

}  // namespace

void GameInitStandardFullScale(Game& game) {
  Graphics& gfx = game.graphics();
  const double w = gfx.GuiWidth(), h = gfx.GuiHeight();
  const double aspect = w / h;
  double viewW, viewH;
  if (w < h) {
    viewW = std::min(kBaseWidth, w);
    viewH = viewW / aspect;
  } else {
    viewH = std::min(kBaseHeight, h);
    viewW = viewH * aspect;
  }
  // Setting the view makes the drawing surface anew at the view's size.
  gfx.SetViewSize(static_cast<int>(std::floor(viewW)), static_cast<int>(std::floor(viewH)));
  gfx.SetPortSize(gfx.GuiWidth(), gfx.GuiHeight());
  GameCalculationRatio(game);
}

void GameCalculationRatio(Game& game) {
  const Graphics& gfx = game.graphics();
  const double w = gfx.GuiWidth(), h = gfx.GuiHeight();
  Globals& g = game.g;
  g.g_GameRatioX = w > kBaseWidth ? 1 : w / kBaseWidth;
  g.g_GameRatioY = h > kBaseHeight ? 1 : h / kBaseHeight;
}

void GameToggleFullScreen(Game& game) {
  Graphics& gfx = game.graphics();
  const bool on = !gfx.Fullscreen();
  gfx.SetFullscreen(on);
  game.TraceEvent("fullscreen", {{"on", on ? 1 : 0}});
  // The GUI layer keeps its size across the switch (the window's new size is the letter-box's
  // business), so the size read here is the one the game set.
  GameInitStandardFullScale(game);
  gfx.SetGuiSize(gfx.ViewWidth(), gfx.ViewHeight());
}

}  // namespace nubo
