// ButtonPauseResume: back to the game from the pause screen.
#pragma once

#include "core/Button.h"

namespace nubo {

class ButtonPauseResume : public Kind<ButtonPauseResume, Button> {
 public:
  static constexpr const char* kKindName = "ButtonPauseResume";
  ButtonPauseResume();
};

}  // namespace nubo
