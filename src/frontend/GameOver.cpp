#include "frontend/GameOver.h"

#include <string>

#include "core/Game.h"
#include "core/Startup.h"
#include "core/FadeOut.h"
#include "text/TextOutline.h"

namespace nubo {

void GameOver::Create() {
  time_limit = 3 * game->FrameRate();
  g().g_LatestScore = g().g_Score;
}

void GameOver::Step() {
  if (leaving_ || --time_limit > 0) return;
  leaving_ = true;
  GameResetPowers(*game);
  RequestSceneChange(*game, SCENE_EndlessGame);
}

void GameOver::DrawGui() {
  Graphics& gfx = game->graphics();
  gfx.DrawRect(0, 0, gfx.GuiWidth(), gfx.GuiHeight(), Colour{29, 33, 64});
  gfx.SetHAlign(HAlign::Centre);
  gfx.SetVAlign(VAlign::Middle);
  gfx.SetFont(game->Font("font1"));
  draw_text_outline(gfx, 320, 400, "Game Over", 4, Colour{255, 216, 0}, Colour{251, 71, 0}, 4);
  gfx.SetFont(game->Font("font_Main"));
  draw_text_outline(gfx, 320, 500, std::to_string(g().g_LatestScore), 2, kWhite, kBlack, 2);
  gfx.SetHAlign(HAlign::Left);
  gfx.SetVAlign(VAlign::Top);
}

}  // namespace nubo
