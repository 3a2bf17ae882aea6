// MessageBoxOk: the message box's OK button, answer 1, a quarter of the box's width left of its
// centre; g_KeyA presses it, Enter answers with it at once.
#pragma once

#include "text/MessageBoxButton.h"

namespace nubo {

class MessageBoxOk : public Kind<MessageBoxOk, MessageBoxButton> {
 public:
  static constexpr const char* kKindName = "MessageBoxOk";
  const Role& GetRole() const override;
};

}  // namespace nubo
