// The shared globals of the game, under their game names, in one struct owned by the running
// Game. A test that builds a fresh Game gets fresh globals, so no test leaks into the next.
// Trailing comments give the start value and the unit.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Types.h"

namespace nubo {

// Game states; no other value occurs in play.
enum GameStateValue : int {
  STATE_PLAY = 2,
  STATE_DYING = 3,
  STATE_GAME_OVER = 6,
  STATE_PAUSED = 13,
  STATE_BALL_LOST = 16,
  STATE_PAUSING = 23,
  STATE_IDLE = 24,
  STATE_SERVE = 25,
  STATE_CAUGHT = 26,
  STATE_LIFE_LOST = 27,
  STATE_BOSS_CLEAR = 28,
  STATE_BOSS_BUILD = 29,
};

// One row of the local high-score table, as the save file and the screen show it.
struct HighScoreRow {
  std::string name = "ZKW";
  std::string score = "0";  // decimal text
};

struct Globals {
  // Game state and pause.
  int g_GameState = STATE_IDLE;
  int g_GamePrevState = STATE_PLAY;
  int g_PauseGame = 0;
  int g_PauseGoToPause = 0;
  int g_ExitGame = 0;
  SpriteId g_PauseBG = kNoSprite;  // = -1 // captured picture shown while paused

  // Score and lives.
  long long g_Score = 0;
  long long g_ScoreShow = 0;
  std::deque<long long> g_ScoreAdd;  // amounts scored but not yet shown, oldest first
  long long g_LatestScore = 0;
  int g_HeroLives = 3;

  // Ball and wall feed.
  double g_BallSpeed = 5;  // units per frame
  int g_LineCounter = 0;
  int g_PatternIndex = 0;
  int g_PatternLineIndex = 15;
  int g_PatternOneTime = 0;
  int g_PatterDifficultyIncrease = 0;
  int g_LevelScrollTime = 15 * 60;  // frames
  int g_LevelScrollDelay = 1;       // frames
  int g_LevelScrollPixel = 32;      // units
  int g_LevelScrollYesNo = 0;

  // Opponents.
  int g_EnemyKilled = 0;
  int g_EnemyKilledIncrease = 0;
  int g_EnemyBossModeOnOff = 0;
  int g_EnemyRobotAttack = 0;
  int g_EnemyRobotAttackEndDelay = 0;
  int g_EnemyUfoAppearDelay = 1;  // frames
  int g_ObjSafeReborn = 0;        // frames

  // Bonuses.
  int g_BonusMultiBallActive = 0;
  int g_BonusFireActive = 0;
  int g_BonusBallFireBallActive = 0;
  int g_BonusBallCaptureActive = 0;
  int g_BonusEnlargeActive = 0;
  int g_BonusFireTimer = 0;          // frames
  int g_BonusBallFireBallTimer = 0;  // frames
  int g_BonusBallCaptureTimer = 0;   // frames
  int g_BonusEnlargeTimer = 0;       // frames
  int g_BonusBallSafeTimer = 0;      // frames

  // Control and tutorial.
  int g_GameControllerType = 1;  // 0 buttons, 1 slide
  int g_InGameTutorial = 0;
  int g_TouchLeft = 0;
  int g_TouchRight = 0;

  // Language, names, money, message boxes.
  int g_LanguageSelected = 0;  // 0..9, only 1 selects Italian
  std::string g_DefaultHSName = "None";
  long long g_TotalCoins = 300;  // diamonds
  int g_MessageBoxTextIndex = 0;
  int g_MessageBoxResult = 0;

  // Sound switches (1 = on) and the music last asked for.
  int g_MusicOnOff = 1;
  int g_SFXOnOff = 1;
  VoiceId g_LastMusicIndex = -1;  // the playing copy MusicManager started last
  int g_LastMusicName = -1;       // its track number

  // Fades and scene changes.
  int g_FadeNextRoom = 0;
  int g_FadeWhatNext = -1;  // frames; -1 nothing follows a fade-in
  Colour g_FadeColor = kBlack;
  double g_FadeSpeed = 0.03;                     // opacity per frame
  double g_FadeWidth = 640, g_FadeHeight = 960;  // pixels

  // Display scaling.
  double g_GameWidth = 640, g_GameHeight = 960;  // units
  double g_GameRatioX = 1, g_GameRatioY = 1;
  double g_GameUIPosRatioX = 1, g_GameUIPosRatioY = 1;

  // The wall's tables, filled at start-up.
  std::array<std::array<int, 135>, 13> g_PatternArray{};    // 13 patterns of 15 lines x 9 cells
  std::array<int, 81> g_BossPatternL{}, g_BossPatternR{};   // 9 lines x 9 cells
  std::array<SpriteId, 11> g_BackGroundArray{};             // backdrop pictures in the order shown
  std::array<std::vector<Point>, 2> g_EnemyRobotZoneArray;  // hover positions by zone
  int g_BGSelectedIdx = 0;                                  // backdrop table entry last put up
  SpriteId g_BGSelected = kNoSprite;
  int g_GearsTurning = 0;  // 1 while a line scrolls in: the base's gears turn

  // Texts: message number x language column (0 English, 1 Italian).
  std::vector<std::array<std::string, 2>> TutorialMessages;

  // On-screen control layout; row 4 is the pause control: x, y, unused, key.
  std::array<std::array<int, 4>, 8> g_UIPosArray{};

  // Play flags and menu flags of the input devices.
  int KEY_LEFT = 0, KEY_RIGHT = 0, KEY_ATK = 0, KEY_PAUSE = 0;
  int g_KeyA = 0, g_KeyB = 0, g_KeyLeft = 0, g_KeyRight = 0, g_KeyStart = 0;
  int g_KeyIndex = 0;
  int g_GamePadIndex = 0;  // the pad the play mapper reads: the most recently connected
  // Game-pad state by pad number, refreshed by the poller: held, and went down this frame.
  std::array<int, 40> g_GP_D_LeftCont{}, g_GP_D_RightCont{};
  std::array<int, 40> g_GP_D_Left{}, g_GP_D_Right{}, g_GP_A{}, g_GP_B{}, g_GP_Start{};
  // Default keys of the keyboard.
  Key g_DefaultKey_D_Left = Key::Left, g_DefaultKey_D_Right = Key::Right;
  Key g_DefaultKeyA = Key::Space, g_DefaultKeyB = Key::X, g_DefaultKeyStart = Key::Return;

  // Values the save file keeps, set at start-up.
  int g_ItemsAutoReFill = 1;
  std::array<HighScoreRow, 10> g_HighScoreTable{};  // row 0 the best, in the file's order
  std::string g_InputName;                          // the name the name entry received
  int g_RewardDay = 0;
  int g_SelectedCharacter = 0;
  long long g_ScoreToBeSent = 0;
  int g_HighScoreShowInsert = 0;
  int g_GameRated = 0;
  double g_LastDate = 0;
};

}  // namespace nubo
