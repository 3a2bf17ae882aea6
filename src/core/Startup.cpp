/*
 * Puts the shared globals into their start values. GameInit runs once through the whole start-up,
 * ending in the new-game reset; GameResetPowers includes GameReset and adds lives, bonuses, wall
 * feed and opponents, while GameLostLifeReset touches only what a new serve needs.
 */
#include "core/Startup.h"

#include "core/Game.h"
#include "core/GameState.h"
#include "frontend/FadeOut.h"
#include "frontend/InputLayout.h"
#include "gameplay/Wall.h"
#include "persistence/SaveFile.h"
#include "text/Messages.h"

namespace nubo {

void GameInit(Game& game) {
  Globals& g = game.g;
  System& sys = game.system();
  // Only the desktop systems draw the scene through the off-screen frame buffer.
  game.graphics().SetOffscreenEnabled(sys.IsWindowsLike() || sys.Os() == OsKind::MacOS);
  Engine_Init_Keys(game);
  g.g_RewardDay = 0;
  g.g_SelectedCharacter = 0;
  GameInitStandard(game);
  Fade_Init(game);
  GameInitArray(game);
  GameInitArrayUI(game);
  GameTutorialInitMessages(game);
  // Must follow GameInitStandard and precede SaveInit, so that the start values are in place when
  // the save is set up.
  g.g_TotalCoins = sys.Config() == "Paid" ? 1000 : 300;
  g.g_GameState = STATE_IDLE;
  SaveInit(game);
  GameReset(game);
  GameNuboInit(game);
  GameResetPowers(game);
}

void GameInitStandard(Game& game) {
  Globals& g = game.g;
  g.g_ScoreAdd.clear();
  g.KEY_LEFT = g.KEY_RIGHT = g.KEY_ATK = g.KEY_PAUSE = 0;
  g.g_KeyA = g.g_KeyB = g.g_KeyLeft = g.g_KeyRight = g.g_KeyStart = 0;
  g.g_PauseGoToPause = 0;
  g.g_ExitGame = 0;
  g.g_GameControllerType = 1;
  g.g_InGameTutorial = 0;
  g.g_MessageBoxTextIndex = 0;
  g.g_MessageBoxResult = 0;
  g.g_ScoreToBeSent = 0;
  g.g_HighScoreShowInsert = 0;
  g.g_LastMusicIndex = -1;
  g.g_LastMusicName = -1;
  g.g_GameRated = 0;
  g.g_LastDate = 0;
  g.g_PauseBG = kNoSprite;
  g.g_LanguageSelected = LanguageFromCode(game.system().Language());
  // Language 1 is Italian; any other number gets the English default.
  g.g_DefaultHSName = g.g_LanguageSelected == 1 ? "Niente" : "None";
  // The random generator was seeded when the program started: from the clock, or from the
  // seed a replay asks for, so that a recorded game plays again exactly.
  const Graphics& gfx = game.graphics();
  // Measured against the 640 x 960 design size: a GUI 1280 wide gives a ratio of 2.
  g.g_GameUIPosRatioX = gfx.GuiWidth() / 640.0;
  g.g_GameUIPosRatioY = gfx.GuiHeight() / 960.0;
  g.g_GameWidth = 640;
  g.g_GameHeight = 960;
  g.g_GameRatioX = g.g_GameRatioY = 1;
}

void GameReset(Game& game) {
  Globals& g = game.g;
  // The real score, the shown score and the amounts waiting to be shown are cleared together; a
  // leftover amount would belong to the previous score.
  g.g_Score = g.g_ScoreShow = g.g_LatestScore = 0;
  g.g_ScoreAdd.clear();
  g.g_PauseGame = g.g_PauseGoToPause = g.g_ExitGame = 0;
  g.g_ObjSafeReborn = 0;
}

namespace {

// Each timed bonus loses its flag and its timer together, so no countdown outlives its bonus.
void ResetBonuses(Globals& g) {
  g.g_BonusMultiBallActive = 0;
  g.g_BonusFireActive = g.g_BonusFireTimer = 0;
  g.g_BonusBallFireBallActive = g.g_BonusBallFireBallTimer = 0;
  g.g_BonusBallCaptureActive = g.g_BonusBallCaptureTimer = 0;
  g.g_BonusEnlargeActive = g.g_BonusEnlargeTimer = 0;
  g.g_BonusBallSafeTimer = 0;
}

}  // namespace

void GameResetPowers(Game& game) {
  Globals& g = game.g;
  GameReset(game);
  g.g_HeroLives = 3;
  g.g_BallSpeed = 5;
  ResetBonuses(g);
  // Going through SetGameState puts the change in the trace; a reset while already in STATE_SERVE
  // adds no event.
  SetGameState(game, STATE_SERVE);
  g.g_LineCounter = 0;
  g.g_PatternIndex = 0;
  g.g_PatternLineIndex = 15;
  g.g_PatternOneTime = 0;
  g.g_PatterDifficultyIncrease = 0;
  // Fifteen seconds in frames: 900 at 60 frames a second.
  g.g_LevelScrollTime = 15 * game.FrameRate();
  g.g_LevelScrollDelay = 1;
  g.g_LevelScrollPixel = 32;
  g.g_LevelScrollYesNo = 0;
  g.g_EnemyKilled = g.g_EnemyKilledIncrease = g.g_EnemyBossModeOnOff = 0;
  g.g_EnemyRobotAttack = g.g_EnemyRobotAttackEndDelay = 0;
  g.g_EnemyUfoAppearDelay = 1;
}

// Score, lives, wall feed and game state stay as they are.
void GameLostLifeReset(Game& game) {
  Globals& g = game.g;
  g.g_ObjSafeReborn = 0;
  g.g_BallSpeed = 5;
  ResetBonuses(g);
}

}  // namespace nubo
