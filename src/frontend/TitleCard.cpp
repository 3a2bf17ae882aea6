/*
 * From 150, the 150th step requests the game scene; wait then rests at -1, so later steps return
 * before asking again.
 */
#include "frontend/TitleCard.h"

#include "core/Game.h"
#include "core/FadeOut.h"

namespace nubo {

void TitleCard::Step() {
  if (wait < 0 || --wait > 0) return;
  wait = -1;
  RequestSceneChange(*game, SCENE_EndlessGame, kWhite);
}

void TitleCard::Draw() {
  Graphics& gfx = game->graphics();
  gfx.DrawSprite(game->Sprite("spr_BG0"), 0, 0, 0);
  gfx.DrawSprite(game->Sprite("spr_LogoNubo"), 0, 320, 400);
}

}  // namespace nubo
