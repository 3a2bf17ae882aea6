// ButtonSfxOnOff: the sound switch of the pause screen; its frame shows the switch.
#pragma once

#include "gameplay/PauseButton.h"

namespace nubo {

class ButtonSfxOnOff : public Kind<ButtonSfxOnOff, PauseButton> {
 public:
  static constexpr const char* kKindName = "ButtonSfxOnOff";
  void Create() override;
  void PointerPressed(const PointerEvent& e) override;
};

}  // namespace nubo
