// Draw_buttons: the play mapper of the game scene. Each frame of play it turns the keyboard and
// the current game pad into the play flags that the bat and the pause button read.
#pragma once

#include "core/Entity.h"

namespace nubo {

class Draw_buttons : public Kind<Draw_buttons> {
 public:
  static constexpr const char* kKindName = "Draw_buttons";
  void Create() override;
  void Step() override;
};

}  // namespace nubo
