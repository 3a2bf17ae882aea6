/*
 * Each step passes the screen's `one_time` latch to the exit check it shares with the credits.
 */
#include "frontend/GameInfo.h"

#include "core/Game.h"
#include "frontend/GameCredits.h"

namespace nubo {

void GameInfo::Step() {
  LeaveScreenOnTap(*game, one_time);
}

}  // namespace nubo
