#include "text/MessageBoxOk.h"

namespace nubo {

const MessageBoxButton::Role& MessageBoxOk::GetRole() const {
  static constexpr Role kRole{1,          -1, "spr_MessageBoxOk", "snd_MenuOk", &Globals::g_KeyA,
                              Key::Return};
  return kRole;
}

}  // namespace nubo
