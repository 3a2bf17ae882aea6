/*
 * The two flags are read, not cleared, so later readers still see them.
 */
#include "frontend/ScreenTap.h"

#include "core/Game.h"

namespace nubo {

bool ScreenTappedOrConfirmed(Game& game) {
  return game.input().AnyPointerPressed() || game.g.g_KeyStart != 0 || game.g.g_KeyA != 0;
}

}  // namespace nubo
