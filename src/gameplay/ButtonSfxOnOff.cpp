/*
 * Flips g_SFXOnOff on a press, then shows and saves the new value; the flag doubles as the
 * picture's frame.
 */
#include "gameplay/ButtonSfxOnOff.h"

#include "audio/Sfx.h"
#include "core/Game.h"
#include "gameplay/PauseButton.h"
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
  Globals& gl = game.g;
  // Any nonzero value becomes 0, so the result stays a valid frame, 0 or 1.
  gl.g_SFXOnOff = gl.g_SFXOnOff ? 0 : 1;
  ShowSoundSwitch(button);
  SaveOptions(game);
  // Played last, under the new setting.
  PlaySfx(game, "snd_MenuOk");
}

}  // namespace nubo
