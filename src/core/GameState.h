// Changing the game state. Every change goes through here so that the trace sees each one.
#pragma once

namespace nubo {

class Game;

void SetGameState(Game& game, int state);

}  // namespace nubo
