// ButtonPauseController: the pause screen. It shows the picture captured when the game paused
// and frees it when it goes.
#pragma once

#include "core/Entity.h"

namespace nubo {

class ButtonPauseController : public Kind<ButtonPauseController> {
 public:
  static constexpr const char* kKindName = "ButtonPauseController";
  void Create() override;
  void Step() override;
  void Draw() override;
  void Destroyed() override;
};

}  // namespace nubo
