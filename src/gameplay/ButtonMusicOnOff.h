// ButtonMusicOnOff: the music switch of the pause screen; its frame shows the switch.
#pragma once

#include "gameplay/PauseButton.h"

namespace nubo {

class ButtonMusicOnOff : public Kind<ButtonMusicOnOff, PauseButton> {
 public:
  static constexpr const char* kKindName = "ButtonMusicOnOff";
  void Create() override;
  void PointerPressed(const PointerEvent& e) override;

 protected:
  void PressOver() override;
};

}  // namespace nubo
