// The pause: capturing the screen picture, and the play controller's pause sequence with its
// screen and four buttons (resume, exit, music, sound).
#pragma once

namespace nubo {

class Game;

// Captures the screen into g_PauseBG; does nothing while the game is paused.
void GamePause(Game& game);

}  // namespace nubo
