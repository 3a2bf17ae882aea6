/*
 * Supplies what sets Cancel apart from the shared button: its role and an earlier release.
 */
#include "text/MessageBoxCancel.h"

#include "core/Game.h"

namespace nubo {

void MessageBoxCancel::Create() {
  MessageBoxButton::Create();
  // Step tests the menu flag before it updates `released`, so this lets g_KeyB count already in
  // that Step.
  if (!game->input().AnyPointerHeld()) released = 1;
}

const MessageBoxButton::Role& MessageBoxCancel::GetRole() const {
  static constexpr Role kRole{.answer = 2,
                              .side = 1,
                              .picture = "spr_MessageBoxCancel",
                              .sound = "snd_MenuCancel",
                              .flag = &Globals::g_KeyB,
                              .key = Key::Delete};
  return kRole;
}

}  // namespace nubo
