// ButtonExitGame: leaves the game for the menu from the pause screen.
#pragma once

#include "gameplay/PauseButton.h"

namespace nubo {

class ButtonExitGame : public Kind<ButtonExitGame, PauseButton> {
 public:
  static constexpr const char* kKindName = "ButtonExitGame";
  void Create() override;
  void PointerPressed(const PointerEvent& e) override;
};

}  // namespace nubo
