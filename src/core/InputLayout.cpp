#include "core/InputLayout.h"

#include "core/Game.h"

namespace nubo {

void Engine_Init_Keys(Game& game) {
  Globals& g = game.g;
  g.KEY_LEFT = g.KEY_RIGHT = g.KEY_ATK = g.KEY_PAUSE = 0;
}

void GameInitArrayUI(Game& game) {
  auto& ui = game.g.g_UIPosArray;
  for (auto& row : ui) row = {0, 0, 0, 0};
  // The key column holds the key's code as the keyboard knows it: 80 is P.
  ui[kUIPauseRow] = {24, 24, 0, 80};
}

}  // namespace nubo
