/*
 * Gives each wall piece its box from a picture held still.
 */
#include "gameplay/Block.h"

#include "core/Game.h"

namespace nubo {

void Block::Create() {
  sprite_index = game->Sprite("spr_Block");
  image_speed = 0;
}

}  // namespace nubo
