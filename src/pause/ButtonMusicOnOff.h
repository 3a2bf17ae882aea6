// ButtonMusicOnOff: the music switch of the pause screen; its frame shows the switch.
#pragma once

#include "core/Button.h"

namespace nubo {

class ButtonMusicOnOff : public Kind<ButtonMusicOnOff, Button> {
 public:
  static constexpr const char* kKindName = "ButtonMusicOnOff";
  ButtonMusicOnOff();
};

// Shows the music switch in the button's frame (0 off, 1 on).
void ShowMusicSwitch(Button& button);

}  // namespace nubo
