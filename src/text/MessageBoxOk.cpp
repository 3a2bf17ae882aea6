/*
 * Supplies the role that makes a shared button OK; creation, presses and closing all run in the
 * base class.
 */
#include "text/MessageBoxOk.h"

namespace nubo {

const MessageBoxButton::Role& MessageBoxOk::GetRole() const {
  static constexpr Role kRole{.answer = 1,
                              .side = -1,
                              .picture = "spr_MessageBoxOk",
                              .sound = "snd_MenuOk",
                              .flag = &Globals::g_KeyA,
                              .key = Key::Return};
  return kRole;
}

}  // namespace nubo
