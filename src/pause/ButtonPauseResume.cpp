#include "pause/ButtonPauseResume.h"

#include "audio/Sfx.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "pause/PauseButton.h"

namespace nubo {
namespace {

void Resume(Button& b) {
  Game& game = *b.game;
  Globals& gl = game.g;
  const int back = gl.g_GamePrevState;
  gl.g_GamePrevState = STATE_PAUSED;
  SetGameState(game, back);
  game.world.UnfreezeAll();
  game.audio().ResumeAll();
  gl.g_PauseGame = 0;
  // The press that resumed must not also launch the ball or move the bat.
  game.input().Clear();
  PlaySfx(game, "snd_MenuOk");
  RemovePauseScreen(game);
}

// Resuming is always possible: it is the way out of whatever holds the game.
constexpr ButtonRow kRow{.name = ButtonPauseResume::kKindName,
                         .picture = "spr_BtnPauseResume",
                         .depth = kPauseButtonDepth,
                         .create = ScaleToDisplay,
                         .press = Resume};

}  // namespace

ButtonPauseResume::ButtonPauseResume() : Kind(kRow) {}

}  // namespace nubo
