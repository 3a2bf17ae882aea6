// ButtonPauseResume: back to the game from the pause screen.
#pragma once

#include "gameplay/PauseButton.h"

namespace nubo {

class ButtonPauseResume : public Kind<ButtonPauseResume, PauseButton> {
 public:
  static constexpr const char* kKindName = "ButtonPauseResume";
  void Create() override;
  void PointerPressed(const PointerEvent& e) override;
};

}  // namespace nubo
