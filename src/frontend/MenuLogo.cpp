#include "frontend/MenuLogo.h"

#include "core/Game.h"

namespace nubo {

void MenuLogo::Create() {
  SetSprite(game->Sprite("spr_LogoNubo"));
  depth = 900;  // over the backdrop, under the buttons
}

}  // namespace nubo
