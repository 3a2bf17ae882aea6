/*
 * Skips a request for the state already held, so it leaves no trace event.
 */
#include "core/GameState.h"

#include "core/Game.h"

namespace nubo {

void SetGameState(Game& game, int state) {
  int& now = game.g.g_GameState;
  if (now == state) return;
  game.TraceEvent("state", {{"from", now}, {"to", state}});
  now = state;
}

}  // namespace nubo
