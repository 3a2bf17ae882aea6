/*
 * Shared parts of the pause buttons: ShowPress starts a countdown, Step runs it down and calls
 * PressOver once, and InputAllowed gates presses.
 */
#include "gameplay/PauseButton.h"

#include "core/Game.h"
#include "core/FadeOut.h"
#include "gameplay/ButtonExitGame.h"
#include "gameplay/ButtonMusicOnOff.h"
#include "gameplay/ButtonPauseController.h"
#include "gameplay/ButtonPauseResume.h"
#include "gameplay/ButtonSfxOnOff.h"
#include "text/MessageBox.h"

namespace nubo {

void PauseButton::Step() {
  // At 0 the button is idle; from 8, the eighth Step passes.
  if (press_ <= 0 || --press_ > 0) return;
  image_xscale = image_yscale = 1;
  PressOver();
}

void PauseButton::ShowPress() {
  image_xscale = image_yscale = 0.8;
  press_ = 8;
}

bool PauseButton::InputAllowed() const {
  return !MessageBoxOpen(*game) && !FadeInProgress(*game);
}

// The calling button is among those destroyed, so its handlers call this last.
void RemovePauseScreen(Game& game) {
  game.world.DestroyAll<ButtonPauseResume>();
  game.world.DestroyAll<ButtonExitGame>();
  game.world.DestroyAll<ButtonMusicOnOff>();
  game.world.DestroyAll<ButtonSfxOnOff>();
  game.world.DestroyAll<ButtonPauseController>();
}

}  // namespace nubo
