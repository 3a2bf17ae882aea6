/*
 * A press only raises g_ExitGame and clears the pause screen; the scene change follows when
 * Controller::Paused, still stepping, finds the flag set.
 */
#include "gameplay/ButtonExitGame.h"

#include "audio/Sfx.h"
#include "core/Game.h"

namespace nubo {

void ButtonExitGame::Create() {
  SetSprite(game->Sprite("spr_BtnExitGame"));
  image_speed = 0;
  image_xscale = g().g_GameRatioX;
  image_yscale = g().g_GameRatioY;
  depth = -1000;
}

void ButtonExitGame::PointerPressed(const PointerEvent&) {
  if (!InputAllowed()) return;
  g().g_ExitGame = 1;
  PlaySfx(*game, "snd_MenuBack", 10);
  RemovePauseScreen(*game);
}

}  // namespace nubo
