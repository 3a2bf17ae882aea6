// Start-up and the three resets.
#include <gtest/gtest.h>

#include "WholeGame.h"
#include "app/GameInit.h"
#include "core/Startup.h"

namespace nubo {
namespace {

// The code is matched without regard to case, and "it_IT" gives the same language as "it". A code
// the game does not know, such as "xx", ends at language 0. Of these cases only the Italian ones
// get a default name other than "None".
TEST(Startup, LanguageAndDefaultNameFollowTheSystem) {
  struct Case {
    const char* code;
    int language;
    const char* name;
  } cases[] = {{"it", 1, "Niente"}, {"fr", 2, "None"},   {"cz", 9, "None"},     {"en", 0, "None"},
               {"xx", 0, "None"},   {"IT", 1, "Niente"}, {"it_IT", 1, "Niente"}};
  for (const Case& c : cases) {
    // A new game for each case keeps one language from carrying over into the next. The language
    // has to be set before GameInit, which is the call that picks it up.
    test::WholeGame game(false, std::make_unique<test::NoScenes>());
    game.platform.system.SetLanguage(c.code);
    GameInit(*game);
    EXPECT_EQ(game->g.g_LanguageSelected, c.language) << c.code;
    EXPECT_EQ(game->g.g_DefaultHSName, c.name) << c.code;
  }
}

TEST(Startup, EndsServingWithTheStartValuesAndTheTables) {
  test::WholeGame game(false, std::make_unique<test::NoScenes>());
  game.platform.system.SetConfig("Paid");
  Globals& g = game->g;
  // Whatever a run left behind, start-up puts every value back to its start.
  g.g_GameState = STATE_PAUSED;
  g.g_TotalCoins = 7;
  g.g_HeroLives = 0;
  g.g_BallSpeed = 13;
  g.g_LevelScrollTime = 1;
  g.g_PatternLineIndex = 2;
  // An entry of a table is spoiled too, so the checks below show that GameInit writes the tables
  // again even when they already hold something.
  g.g_UIPosArray[4] = {0, 0, 0, 0};
  g.g_FadeWidth = 1;
  g.g_FadeHeight = 2;
  g.g_MessageBoxResult = 1;
  g.g_Score = 5000;
  GameInit(*game);
  EXPECT_EQ(g.g_GameState, STATE_SERVE);
  EXPECT_EQ(g.g_TotalCoins, 1000);
  EXPECT_EQ(g.g_HeroLives, 3);
  EXPECT_EQ(g.g_BallSpeed, 5);
  EXPECT_EQ(g.g_LevelScrollTime, 15 * 60);
  EXPECT_EQ(g.g_PatternLineIndex, 15);
  EXPECT_EQ(g.g_UIPosArray[4][0], 24);
  EXPECT_EQ(g.g_UIPosArray[4][3], 80);
  // Only the first 11 characters are compared, which is the length of "Touch here#", so the rest
  // of the message can change freely.
  EXPECT_EQ(g.TutorialMessages.at(13)[0].substr(0, 11), "Touch here#");
  // The two sides were set to 1 and 2 above, so leftovers could not pass as equal.
  EXPECT_EQ(g.g_FadeWidth, g.g_FadeHeight) << "the fade is a square";
  EXPECT_GE(g.g_FadeWidth, 960);
  EXPECT_EQ(g.g_MessageBoxResult, 0);
  EXPECT_EQ(g.g_Score, 0);
}

TEST(Startup, ResetsSetWhatTheyOwnAndKeepTheRest) {
  test::WholeGame game(false, std::make_unique<test::NoScenes>());
  GameInit(*game);
  Globals& g = game->g;
  // Sets every field to something other than its start value, so a check can tell a field that was
  // reset from one that was kept. It runs before each reset, and so neither result rests on what
  // the other reset left.
  auto dirty = [&] {
    g.g_Score = 1200;
    g.g_ScoreAdd = {100, 100};
    g.g_HeroLives = 1;
    g.g_BallSpeed = 9;
    g.g_LineCounter = 140;
    g.g_PatternIndex = 5;
    g.g_BonusFireActive = 1;
    g.g_BonusEnlargeTimer = 300;
    g.g_ObjSafeReborn = 4;
    g.g_EnemyKilled = 2;
    g.g_LevelScrollTime = 60;
    g.g_GameState = STATE_PLAY;
  };
  dirty();
  GameLostLifeReset(*game);
  EXPECT_EQ(g.g_Score, 1200) << "a lost life keeps the score";
  EXPECT_EQ(g.g_ScoreAdd.size(), 2u);
  EXPECT_EQ(g.g_HeroLives, 1);
  EXPECT_EQ(g.g_LineCounter, 140);
  EXPECT_EQ(g.g_PatternIndex, 5);
  EXPECT_EQ(g.g_EnemyKilled, 2);
  EXPECT_EQ(g.g_BallSpeed, 5) << "but ends every bonus and slows the ball";
  EXPECT_EQ(g.g_BonusFireActive, 0);
  EXPECT_EQ(g.g_BonusEnlargeTimer, 0);
  EXPECT_EQ(g.g_ObjSafeReborn, 0);
  // A lost life resumes the level where it stood: 60 stays, while the full reset below goes back
  // to 900.
  EXPECT_EQ(g.g_LevelScrollTime, 60);
  EXPECT_EQ(g.g_GameState, STATE_PLAY);

  dirty();
  GameResetPowers(*game);
  EXPECT_EQ(g.g_Score, 0);
  EXPECT_TRUE(g.g_ScoreAdd.empty());
  EXPECT_EQ(g.g_HeroLives, 3);
  EXPECT_EQ(g.g_LineCounter, 0);
  EXPECT_EQ(g.g_PatternIndex, 0);
  EXPECT_EQ(g.g_EnemyKilled, 0);
  EXPECT_EQ(g.g_LevelScrollTime, 15 * 60);
  EXPECT_EQ(g.g_GameState, STATE_SERVE);
}

}  // namespace
}  // namespace nubo
