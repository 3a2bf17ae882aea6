#include "pause/ButtonPause.h"

#include "core/Game.h"
#include "core/GameState.h"

namespace nubo {
namespace {

bool Controllable(int s) {
  return s == STATE_PLAY || s == STATE_SERVE || s == STATE_CAUGHT;
}

void Request(Game& game) {
  Globals& g = game.g;
  g.g_PauseGoToPause = 1;
  g.g_GamePrevState = g.g_GameState;
  SetGameState(game, STATE_PAUSING);
}

void Hide(Button& b) {
  // The head-up display draws the symbol; the button is only where a press lands.
  b.visible = false;
}

void AskedFor(Button& b) {
  Game& game = *b.game;
  Globals& g = game.g;
  if (g.g_PauseGame == 1) return;
  if ((game.system().Suspended() || g.KEY_PAUSE) && Controllable(g.g_GameState)) {
    g.KEY_PAUSE = 0;
    Request(game);
  }
}

void Pressed(Button& b) {
  const Globals& g = b.g();
  if (g.g_PauseGame == 0 && Controllable(g.g_GameState)) Request(*b.game);
}

// Drawn by the head-up display at 0.75: the press does not change the spot it answers in.
constexpr ButtonRow kRow{.name = ButtonPause::kKindName,
                         .picture = "spr_BtnPause",
                         .refuse = kRefuseMessageBox,
                         .look = {.pressedScale = 0.75, .normalScale = 0.75},
                         .create = Hide,
                         .press = Pressed,
                         .step = AskedFor};

}  // namespace

ButtonPause::ButtonPause() : Kind(kRow) {}

}  // namespace nubo
