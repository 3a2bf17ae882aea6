// ButtonPause: the pause button in the corner. A press, the pause key, the pad's start button or
// the system suspending the program asks for the pause while the player controls the bat.
#pragma once

#include "core/Entity.h"

namespace nubo {

class ButtonPause : public Kind<ButtonPause> {
 public:
  static constexpr const char* kKindName = "ButtonPause";
  void Create() override;
  void Step() override;
  void PointerPressed(const PointerEvent& e) override;

 private:
  void Request();
};

}  // namespace nubo
