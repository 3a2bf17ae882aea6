#include "frontend/MenuBackdrop.h"

#include "core/Game.h"

namespace nubo {

void MenuBackdrop::Create() {
  depth = kDepth;
  SetSprite(game->Sprite("spr_BGMenu"));
  image_speed = 0;
}

void MenuBackdrop::Draw() {
  Graphics& gfx = game->graphics();
  gfx.DrawSpriteStretched(sprite_index, 0, 0, 0, gfx.ViewWidth(), gfx.ViewHeight());
}

}  // namespace nubo
