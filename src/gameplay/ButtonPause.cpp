/*
 * Turns a press, the pause key or a system suspension into STATE_PAUSING, which Controller::Step
 * then works through over several frames.
 */
#include "gameplay/ButtonPause.h"

#include "core/Game.h"
#include "core/GameState.h"
#include "text/MessageBox.h"

namespace nubo {
namespace {

// STATE_PAUSING is left out, so a second request during the picture taking, while g_PauseGame is
// still 0, is ignored.
bool Controllable(int s) {
  return s == STATE_PLAY || s == STATE_SERVE || s == STATE_CAUGHT;
}

}  // namespace

void ButtonPause::Create() {
  sprite_index = game->Sprite("spr_BtnPause");
  image_speed = 0;
  image_xscale = image_yscale = 0.75;
  // The head-up display draws the symbol; the button is only where a press lands.
  visible = false;
}

void ButtonPause::Request() {
  Globals& g = game->g;
  g.g_PauseGoToPause = 1;
  // Saved before the state changes: ButtonPauseResume returns to this value.
  g.g_GamePrevState = g.g_GameState;
  SetGameState(*game, STATE_PAUSING);
}

void ButtonPause::Step() {
  Globals& g = game->g;
  if (g.g_PauseGame == 1) return;
  if ((game->system().Suspended() || g.KEY_PAUSE) && Controllable(g.g_GameState)) {
    g.KEY_PAUSE = 0;
    Request();
  }
}

void ButtonPause::PointerPressed(const PointerEvent&) {
  const Globals& g = game->g;
  if (MessageBoxOpen(*game)) return;
  if (g.g_PauseGame == 0 && Controllable(g.g_GameState)) Request();
}

}  // namespace nubo
