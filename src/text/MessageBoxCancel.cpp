#include "text/MessageBoxCancel.h"

#include "core/Game.h"

namespace nubo {

void MessageBoxCancel::Create() {
  MessageBoxButton::Create();
  if (!AnyPointerHeld(game->input())) released = 1;
}

const MessageBoxButton::Role& MessageBoxCancel::GetRole() const {
  static constexpr Role kRole{
      2, 1, "spr_MessageBoxCancel", "snd_MenuCancel", &Globals::g_KeyB, Key::Delete};
  return kRole;
}

}  // namespace nubo
