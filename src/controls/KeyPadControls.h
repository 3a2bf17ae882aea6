// KeyPadControls: the source of the menu flags. Each frame it raises g_KeyLeft, g_KeyRight,
// g_KeyA, g_KeyB and g_KeyStart for exactly the frame in which their default key (Left, Right,
// Space, X, Enter) or their button on the current game pad (d-pad left and right, A, B, Start)
// goes down. The menu cursor stands only where one of these stands.
//
// It reads the poller's arrays, so a scene's layout places GamePadControl first and this second:
// every screen, box and cursor made after them sees this frame's flags in its own step.
#pragma once

#include "core/Entity.h"

namespace nubo {

class KeyPadControls : public Kind<KeyPadControls> {
 public:
  static constexpr const char* kKindName = "KeyPadControls";
  void Create() override;
  void Step() override;
};

}  // namespace nubo
