// ButtonPause: the pause button in the corner. A press, the pause key, the pad's start button or
// the system suspending the program asks for the pause while the player controls the bat.
#pragma once

#include "core/Button.h"

namespace nubo {

class ButtonPause : public Kind<ButtonPause, Button> {
 public:
  static constexpr const char* kKindName = "ButtonPause";
  ButtonPause();
};

}  // namespace nubo
