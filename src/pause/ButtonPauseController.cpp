#include "pause/ButtonPauseController.h"

#include "core/Game.h"

namespace nubo {

void ButtonPauseController::Create() {
  // In front of the frozen game, behind the buttons.
  depth = -900;
}

void ButtonPauseController::Step() {
  if (g().g_GameState != STATE_PAUSED) Destroy();
}

void ButtonPauseController::Draw() {
  const Globals& gl = g();
  if (gl.g_PauseGame != 1 || gl.g_GameState != STATE_PAUSED || gl.g_PauseBG == kNoSprite) return;
  Graphics& gfx = game->graphics();
  gfx.DrawSprite(gl.g_PauseBG, 0, 0, 0, gl.g_GameRatioX, gl.g_GameRatioY);
  // A veil, so the four buttons stand out from the still picture.
  gfx.DrawRect(0, 0, gfx.ViewWidth(), gfx.ViewHeight(), Colour{29, 33, 64}, 0.45);
}

void ButtonPauseController::Destroyed() {
  game->graphics().DeleteSprite(g().g_PauseBG);
  g().g_PauseBG = kNoSprite;
}

}  // namespace nubo
