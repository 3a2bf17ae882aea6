/*
 * Holds what the pause screen's buttons share: scaling to the display and taking the whole screen
 * down.
 */
#include "pause/PauseButton.h"

#include "core/Game.h"
#include "pause/ButtonExitGame.h"
#include "pause/ButtonMusicOnOff.h"
#include "pause/ButtonPauseController.h"
#include "pause/ButtonPauseResume.h"
#include "pause/ButtonSfxOnOff.h"

namespace nubo {

void ScaleToDisplay(Button& button) {
  button.image_xscale = button.g().g_GameRatioX;
  button.image_yscale = button.g().g_GameRatioY;
}

void RemovePauseScreen(Game& game) {
  game.world.DestroyAll<ButtonPauseResume>();
  game.world.DestroyAll<ButtonExitGame>();
  game.world.DestroyAll<ButtonMusicOnOff>();
  game.world.DestroyAll<ButtonSfxOnOff>();
  // The controller's Destroyed also frees the captured picture and resets g_PauseBG.
  game.world.DestroyAll<ButtonPauseController>();
}

}  // namespace nubo
