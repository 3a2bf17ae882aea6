// ButtonSfxOnOff: the sound switch of the pause screen; its frame shows the switch.
#pragma once

#include "core/Button.h"

namespace nubo {

class ButtonSfxOnOff : public Kind<ButtonSfxOnOff, Button> {
 public:
  static constexpr const char* kKindName = "ButtonSfxOnOff";
  ButtonSfxOnOff();
};

// Shows the sound switch in the button's frame (0 off, 1 on).
void ShowSoundSwitch(Button& button);
// Turns the sounds over, shows and stores the switch; switching them on says so with a sound,
// switching them off is silent. The menu's switch does the same.
void SwitchSounds(Button& button);

}  // namespace nubo
