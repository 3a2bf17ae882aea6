#include "gameplay/ButtonPauseResume.h"

#include "audio/Sfx.h"
#include "core/Game.h"
#include "core/GameState.h"

namespace nubo {

void ButtonPauseResume::Create() {
  SetSprite(game->Sprite("spr_BtnPauseResume"));
  image_speed = 0;
  image_xscale = g().g_GameRatioX;
  image_yscale = g().g_GameRatioY;
  depth = -1000;
}

void ButtonPauseResume::PointerPressed(const PointerEvent&) {
  Globals& gl = g();
  const int back = gl.g_GamePrevState;
  gl.g_GamePrevState = STATE_PAUSED;
  SetGameState(*game, back);
  game->world.UnfreezeAll();
  game->audio().ResumeAll();
  gl.g_PauseGame = 0;
  // The press that resumed must not also launch the ball or move the bat.
  game->input().Clear();
  PlaySfx(*game, "snd_MenuOk", 10);
  RemovePauseScreen(*game);
}

}  // namespace nubo
