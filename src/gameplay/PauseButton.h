// The four buttons of the pause screen share how a press is shown: the picture shrinks to 0.8
// and comes back after 8 frames.
#pragma once

#include "core/Entity.h"

namespace nubo {

class PauseButton : public Kind<PauseButton> {
 public:
  static constexpr const char* kKindName = "PauseButton";
  void Step() override;

 protected:
  void ShowPress();
  bool InputAllowed() const;  // no message box, no fade
  virtual void PressOver() {}
  int press_ = 0;  // frames left of the press feedback
};

// Removes the pause screen and its four buttons.
void RemovePauseScreen(Game& game);

}  // namespace nubo
