#include "frontend/ScreenTap.h"

#include "core/Game.h"

namespace nubo {

bool ScreenTapped(Game& game) {
  const Input& in = game.input();
  for (int d = 0; d < Input::kPointers; ++d)
    if (in.PointerPressed(d)) return true;
  return false;
}

bool ScreenHeld(Game& game) {
  const Input& in = game.input();
  for (int d = 0; d < Input::kPointers; ++d)
    if (in.PointerHeld(d)) return true;
  return false;
}

bool ScreenTappedOrConfirmed(Game& game) {
  return ScreenTapped(game) || game.g.g_KeyStart != 0 || game.g.g_KeyA != 0;
}

}  // namespace nubo
