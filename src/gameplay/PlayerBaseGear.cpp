/*
 * Holds the gear's picture still on creation, then sets its speed from g_GearsTurning each frame.
 */
#include "gameplay/PlayerBaseGear.h"

#include "core/Game.h"

namespace nubo {

void PlayerBaseGear::Create() {
  sprite_index = game->Sprite("spr_PlayerBaseGear");
  image_speed = 0;
}

void PlayerBaseGear::Step() {
  image_speed = g().g_GearsTurning == 1 ? kTurnSpeed : 0;
}

}  // namespace nubo
