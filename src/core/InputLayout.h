// The on-screen control layout and the play flags' reset, set at start-up.
#pragma once

namespace nubo {

class Game;

// Clears the play flags KEY_LEFT, KEY_RIGHT, KEY_ATK and KEY_PAUSE.
void Engine_Init_Keys(Game& game);
// Fills g_UIPosArray; row 4 is the pause control at (24, 24) with the P key.
void GameInitArrayUI(Game& game);

inline constexpr int kUIPauseRow = 4;

}  // namespace nubo
