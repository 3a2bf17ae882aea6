#include "gameplay/PlayerBaseGear.h"

#include "core/Game.h"

namespace nubo {

void PlayerBaseGear::Create() {
  sprite_index = game->Sprite("spr_PlayerBaseGear");
  image_speed = 0;
}

void PlayerBaseGear::Step() {
  const double native = sprite_index == kNoSprite ? 0 : game->graphics().Sprite(sprite_index).speed;
  const bool turning = g().g_GearsTurning == 1;
  image_speed = turning && native != 0 ? kTurnSpeed / native : 0;
}

}  // namespace nubo
