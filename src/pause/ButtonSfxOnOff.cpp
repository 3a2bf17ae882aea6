/*
 * Ties the pause screen's sound button to SwitchSounds, with ShowSoundSwitch setting its frame
 * when it is created and after each press.
 */
#include "pause/ButtonSfxOnOff.h"

#include "audio/Sfx.h"
#include "audio/SoundSwitches.h"
#include "core/Game.h"
#include "pause/PauseButton.h"
#include "persistence/SaveFile.h"

namespace nubo {
namespace {

constexpr ButtonRow kRow{.name = ButtonSfxOnOff::kKindName,
                         .picture = "spr_BtnSfxOnOff",
                         .refuse = kPauseRefusal | kRefuseInvisible,
                         .depth = kPauseButtonDepth,
                         .create = ShowSoundSwitch,
                         .press = SwitchSounds};

}  // namespace

ButtonSfxOnOff::ButtonSfxOnOff() : Kind(kRow) {}

void ShowSoundSwitch(Button& button) {
  button.image_index = button.g().g_SFXOnOff;
}

void SwitchSounds(Button& button) {
  Game& game = *button.game;
  // Switched before PlaySfx is called, so the confirming sound meets the new setting rather than
  // the old one.
  SwitchSfxOnOff(game);
  ShowSoundSwitch(button);
  SaveOptions(game);
  PlaySfx(game, "snd_MenuOk");
}

}  // namespace nubo
