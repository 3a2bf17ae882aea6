// MessageBoxCancel: the message box's Cancel button, answer 2, a quarter of the box's width right
// of its centre; g_KeyB presses it, Delete answers with it at once. Unlike OK it counts as
// released from its creation when no pointer is down as the box opens.
#pragma once

#include "text/MessageBoxButton.h"

namespace nubo {

class MessageBoxCancel : public Kind<MessageBoxCancel, MessageBoxButton> {
 public:
  static constexpr const char* kKindName = "MessageBoxCancel";
  void Create() override;
  const Role& GetRole() const override;
};

}  // namespace nubo
