#include "frontend/MenuBackdrop.h"

#include "core/Game.h"

namespace nubo {

void MenuBackdrop::Create() {
  depth = 1000;  // behind everything of the screen
}

void MenuBackdrop::Draw() {
  const Globals& gl = g();
  game->graphics().DrawSprite(game->Sprite("spr_BGMenu"), 0, 0, 0, gl.g_GameRatioX,
                              gl.g_GameRatioY);
}

}  // namespace nubo
