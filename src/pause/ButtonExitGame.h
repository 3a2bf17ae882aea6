// ButtonExitGame: leaves the game for the menu from the pause screen.
#pragma once

#include "core/Button.h"

namespace nubo {

class ButtonExitGame : public Kind<ButtonExitGame, Button> {
 public:
  static constexpr const char* kKindName = "ButtonExitGame";
  ButtonExitGame();
};

}  // namespace nubo
