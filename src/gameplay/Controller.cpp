#include "gameplay/Controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/FadeOut.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/InputLayout.h"
#include "core/Startup.h"
#include "effects/BGFogEffect.h"
#include "gameplay/Ball.h"
#include "gameplay/Bonus.h"
#include "gameplay/Brick.h"
#include "gameplay/PlayOpponents.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerBody.h"
#include "gameplay/PlayerSafe.h"
#include "gameplay/ShowBallArea.h"
#include "gameplay/ShowLeftArea.h"
#include "gameplay/ShowRightArea.h"
#include "gameplay/ViewLayout.h"
#include "gameplay/Wall.h"
#include "pause/ButtonExitGame.h"
#include "pause/ButtonMusicOnOff.h"
#include "pause/ButtonPause.h"
#include "pause/ButtonPauseController.h"
#include "pause/ButtonPauseResume.h"
#include "pause/ButtonSfxOnOff.h"
#include "pause/GamePause.h"
#include "text/MessageBox.h"
#include "text/TextStyle.h"

namespace nubo {
namespace {

constexpr TextStyle kScoreStyle{.font = "font_Main",
                                .halign = HAlign::Centre,
                                .valign = VAlign::Middle,
                                .radius = 2,
                                .copies = 2};
// The score's size at scale 1, as a share of the main font's: at the top of its pulse (2.2) the
// number and its outline stay a few units clear of the bar's top and of its rim.
constexpr double kScoreSize = 0.7;
// The same letters in growing sizes. The score is drawn in the smallest that is at least as large
// as the pulse asks and shrunk to fit, never enlarged, so its edges stay sharp.
constexpr const char* kScoreFonts[] = {"font_Main", "font_MainLarge", "font_MainHuge"};
// Digits stand on the baseline, above the middle of their line: the number is lowered by this
// share of its line height so that the digits themselves are centred on the bar's middle.
constexpr double kScoreDigitsRise = 0.12;

// The score's style and where its anchor goes for the pulse's `scale`.
TextStyle ScoreStyle(Game& game, double scale, double& y) {
  Graphics& gfx = game.graphics();
  const FontId before = gfx.Font();
  auto lineHeight = [&](const char* font) {
    gfx.SetFont(game.Font(font));
    return gfx.TextHeight("0");
  };
  const double mainHeight = lineHeight(kScoreFonts[0]);
  const double wanted = mainHeight * kScoreSize * scale;
  TextStyle style = kScoreStyle;
  double height = mainHeight;
  for (const char* font : kScoreFonts) {
    style.font = font;
    height = lineHeight(font);
    if (height >= wanted) break;
  }
  gfx.SetFont(before);
  style.xscale = style.yscale = height > 0 ? wanted / height : scale;
  y += kScoreDigitsRise * wanted;
  return style;
}
// Black one unit off on each diagonal, white on top.
constexpr TextStyle kLivesStyle{.font = "font_Menu",
                                .halign = HAlign::Right,
                                .valign = VAlign::Middle,
                                .radius = 1.4142135623730951,
                                .copies = 4};

}  // namespace

void Controller::Create() {
  Globals& g = game->g;
  const int fps = game->FrameRate();
  accel_max = accel = 18 * fps;
  spdmax = 9;
  enemy_out_delay = 0;
  miniscale = 0;
  gtp = 2;
  // In front of the wall and the opponents: the head-up display is drawn here.
  depth = -100;
  GameNuboCreateLevelPattern(*game, 0, 64, 32, 1, 0);
  g.g_PatternIndex = game->rng().Int(7);
  if (g.g_InGameTutorial == 0) {
    game->world.Create<ShowBallArea>(0, 0);
    if (g.g_GameControllerType == 0) {
      game->world.Create<ShowLeftArea>(0, 0);
      game->world.Create<ShowRightArea>(0, 0);
    }
  }
  k_pa_x = g.g_UIPosArray[kUIPauseRow][0] * g.g_GameUIPosRatioX;
  k_pa_y = g.g_UIPosArray[kUIPauseRow][1] * g.g_GameUIPosRatioY;
  game->world.Create<ButtonPause>(k_pa_x, k_pa_y);
  g.g_ScoreAdd.clear();
}

void Controller::SceneStart() {
  SetGameState(*game, STATE_SERVE);
}

void Controller::SceneEnd() {
  Globals& g = game->g;
  game->graphics().SetViewSize(640, 960);
  game->graphics().SetPortSize(640, 960);
  g.g_GameRatioX = g.g_GameRatioY = 1;
  game->audio().StopAll();
  SetGameState(*game, STATE_IDLE);
}

void Controller::Step() {
  Globals& g = game->g;
  if (MessageBoxOpen(*game)) return;
  switch (g.g_GameState) {
    case STATE_SERVE:
      Serve();
      break;
    case STATE_PLAY:
      Play();
      break;
    case STATE_PAUSING:
      Pausing();
      break;
    case STATE_PAUSED:
      Paused();
      break;
    case STATE_LIFE_LOST:
      LifeLost();
      break;
    case STATE_BOSS_CLEAR:
      if (auto* o = game->Service<PlayOpponents>()) o->BossClearStep(*game);
      break;
    case STATE_BOSS_BUILD:
      if (auto* o = game->Service<PlayOpponents>()) o->BossBuildStep(*game);
      break;
    default:
      break;
  }
}

void Controller::Serve() {
  Globals& g = game->g;
  if (game->world.Exists<Ball>()) return;
  Player* bat = game->world.Find<Player>();
  if (!bat) return;
  const SpriteId ball = game->Sprite("spr_Ball");
  const double half = game->graphics().Sprite(ball).h / 2.0;
  game->world.Create<Ball>(bat->x, bat->y - half - 6);
  bat->SetNormalPicture();
  ClearFallingBonusesAndBullets(*game);
  GameLostLifeReset(*game);
  if (g.g_LineCounter > 100) g.g_BallSpeed += 1;
}

void Controller::Play() {
  Globals& g = game->g;
  SafeFloorStep(*game);
  FogStep(*game);
  PlayOpponents* opponents = game->Service<PlayOpponents>();
  if (opponents) opponents->UfoStep(*game);
  // The announcement of a boss wave ends this frame's work.
  if (opponents && opponents->RobotWaveStep(*game, *this)) return;

  const int balls = game->world.Count<Ball>();
  if (balls == 0) {
    SetGameState(*game, STATE_BALL_LOST);
  } else if (balls <= 1 && g.g_BonusMultiBallActive == 1) {
    g.g_BonusMultiBallActive = 0;
  }
  WallQuickFeed(*game);
  if (opponents) opponents->RobotAttackEndStep(*game);
  WallLineFeed(*game);
  for (int* bonus_timer :
       {&g.g_BonusBallCaptureTimer, &g.g_BonusEnlargeTimer, &g.g_BonusBallFireBallTimer,
        &g.g_BonusBallSafeTimer, &g.g_BonusFireTimer})
    if (*bonus_timer > 0) --*bonus_timer;
  SpeedRamp();
}

void Controller::SpeedRamp() {
  Globals& g = game->g;
  if (accel > 0) {
    --accel;
    return;
  }
  if (g.g_LineCounter % 30 == 0) {
    spdmax += 1;
    accel_max = std::max(accel_max - 60, 13 * game->FrameRate());
  }
  spdmax = std::min(spdmax, 14.0);
  if (g.g_BallSpeed < spdmax) {
    accel = accel_max;
    g.g_BallSpeed += 1;
    GameBallChangeSpeed(*game);
  }
}

void Controller::Pausing() {
  Globals& g = game->g;
  Graphics& gfx = game->graphics();
  // The picture is taken on the third frame, two frames after the frame buffer came on, so
  // that it holds a whole frame of the game.
  if (gtp == 2) {
    // The picture is of the standard layout, whatever the screens had reserved around it.
    LayOutStandard(*game);
    gfx.SetOffscreenEnabled(true);
    gfx.HoldField(3);
    gtp = 1;
    return;
  }
  if (gtp == 1) {
    gtp = 0;
    return;
  }
  GamePause(*game);
  const System& sys = game->system();
  if (!sys.IsWindowsLike() && sys.Os() != OsKind::MacOS) gfx.SetOffscreenEnabled(false);
  game->world.FreezeAllExcept({Self()});
  game->audio().PauseAll();
  g.g_PauseGame = 1;
  SetGameState(*game, STATE_PAUSED);
  g.g_PauseGoToPause = 0;
  game->world.Create<ButtonPauseController>(0, 0);
  game->world.Create<ButtonPauseResume>(192, 384);
  game->world.Create<ButtonExitGame>(448, 384);
  game->world.Create<ButtonMusicOnOff>(192, 576);
  game->world.Create<ButtonSfxOnOff>(448, 576);
  LayOutForAdverts(*game);
  gtp = 2;
}

void Controller::Paused() {
  if (game->g.g_ExitGame != 1 || leaving_) return;
  leaving_ = true;
  game->world.UnfreezeAll();
  RequestSceneChange(*game, SCENE_MainMenu, kBlack);
}

void Controller::LifeLost() {
  Globals& g = game->g;
  g.g_HeroLives -= 1;
  game->TraceEvent("life_lost", {{"lives", g.g_HeroLives}});
  if (g.g_HeroLives > 0) {
    if (auto* hero = game->world.Find<PlayerBody>()) hero->StandAgain();
    SetGameState(*game, STATE_SERVE);
    if (auto* bat = game->world.Find<Player>()) bat->ReturnToStart();
  } else {
    SetGameState(*game, STATE_GAME_OVER);
    game->TraceEvent("game_over", {{"score", g.g_Score}});
    RequestSceneChange(*game, SCENE_GameOver, kBlack);
  }
}

void Controller::Draw() {
  Globals& g = game->g;
  Graphics& gfx = game->graphics();
  // The bar's glass is drawn by the scenery, behind the wall: a line of bricks in the bar's
  // band is in play and must show whole. What stands on the bar is drawn here, over everything.
  double scoreY = 24;
  const TextStyle score = ScoreStyle(*game, 1.2 + miniscale, scoreY);
  DrawText(*game, g.g_GameWidth / 2, scoreY, std::to_string(g.g_ScoreShow), score);
  miniscale = std::max(0.0, miniscale - 0.05);

  const double viewW = gfx.ViewWidth();
  const std::string lives = "X " + std::to_string(g.g_HeroLives > 0 ? g.g_HeroLives - 1 : 0);
  DrawText(*game, viewW - 44, 24, lives, kLivesStyle);
  const double iconX = viewW - 48 - TextWidth(*game, lives, kLivesStyle) - 12;
  const SpriteId icon = game->Sprite("spr_PlayerLives");
  gfx.DrawSprite(icon, 0, iconX, 24, 1.1, 1.1, 0, kBlack);
  gfx.DrawSprite(icon, 0, iconX, 24);
  gfx.DrawSprite(game->Sprite("spr_BtnPause"), 0, k_pa_x, k_pa_y, 0.75, 0.75);
}

}  // namespace nubo
