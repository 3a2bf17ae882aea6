#include "frontend/GameOver.h"

#include <string>

#include "core/Game.h"
#include "core/Startup.h"
#include "core/FadeOut.h"
#include "text/TextStyle.h"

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
  TextStyle title = kTitleStyle;
  title.font = "font1";
  title.valign = VAlign::Middle;
  DrawText(*game, 320, 400, "Game Over", title);
  TextStyle score = kShadowStyle;
  score.font = "font_Main";
  score.halign = HAlign::Centre;
  score.valign = VAlign::Middle;
  DrawText(*game, 320, 500, std::to_string(g().g_LatestScore), score);
}

}  // namespace nubo
