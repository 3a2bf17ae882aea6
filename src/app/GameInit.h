// The start-up sequence, run once by the Init scene: every subsystem's start values in the
// order they depend on one another, then the save file, then the resets.
#pragma once

namespace nubo {

class Game;

void GameInit(Game& game);

}  // namespace nubo
