// The game-over screen: whether the final score enters the table, the latest score, the tune, the
// advert, and the way on to the high scores by a tap or after ten seconds.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenFixture.h"
#include "TraceLog.h"
#include "audio/MusicManager.h"
#include "frontend/GameOver.h"
#include "persistence/HighScoreRanking.h"

namespace nubo {
namespace {

// The game-over screen opened after a game that scored `score`.
void GameOverAfter(test::WholeGame& game, long long score) {
  test::OpenScene(game, SCENE_GameOver);
  game->g.g_Score = score;
  game->GotoScene(SCENE_GameOver);
  game.Frames(1);
}

long Interstitials(Game& game) {
  const auto& calls = game.services().adverts.Calls();
  return std::count(calls.begin(), calls.end(), "show_interstitial");
}

TEST(GameOverTest, AScoreReachingTheLowestPlaceEntersTheTable) {
  struct Case {
    long long score;
    int insert;
  } cases[] = {
      {10000, 1},   // equal to place 10 of a first start's table
      {9999, 2},    // one below
      {10001, 1},   //
      {0, 2},       //
      {250000, 1},  // above the best
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    test::WholeGame game;
    test::OpenScene(game, SCENE_GameOver);
    ASSERT_EQ(HighScoreRanking::Of(*game).Score(10), 10000) << "a first start's lowest place";
    game->g.g_Score = c.score;
    game->GotoScene(SCENE_GameOver);
    game.Frames(1);
    EXPECT_EQ(game->g.g_HighScoreShowInsert, c.insert);
    EXPECT_EQ(game->g.g_LatestScore, c.score);
  }
}

TEST(GameOverTest, OpeningPlaysTheTuneOnceAndAsksForAnAdvertUnlessTheBuildHasNone) {
  for (const char* config : {"Default", "Paid", "Paid_Clean"}) {
    SCOPED_TRACE(config);
    test::WholeGame game;
    game.platform.system.SetConfig(config);
    test::OpenScene(game, SCENE_GameOver);
    EXPECT_EQ(Interstitials(*game), std::string(config) == "Paid_Clean" ? 0 : 1);
    EXPECT_EQ(game->g.g_LastMusicName, kTrackGameOver);
    EXPECT_TRUE(game->audio().IsSoundPlaying(game->Sound("8")));
  }
}

TEST(GameOverTest, TenSecondsUntouchedLeadToTheHighScores) {
  test::WholeGame game;
  GameOverAfter(game, 4200);
  game.Frames(10 * 60 - 1);
  EXPECT_FALSE(game->world.Exists<FadeOut>()) << "not before ten seconds";
  game.Frames(2);
  EXPECT_EQ(game->world.Count<FadeOut>(), 1);
  EXPECT_EQ(game->g.g_FadeNextRoom, SCENE_HighScore);
  game.Frames(60);
  EXPECT_EQ(game->world.Count<FadeOut>(), 0);
  EXPECT_EQ(game->Scene(), SCENE_MainMenu) << "4200 earns no place: the high scores are skipped";
}

TEST(GameOverTest, ATapLeadsToTheHighScoresAtOnceButNotDuringTheFadeIn) {
  test::WholeGame game;
  GameOverAfter(game, 55000);
  game.Frames(1, {test::PointerDown(320, 480)});
  game.Frames(1, {test::PointerUp(320, 480)});
  EXPECT_FALSE(game->world.Exists<FadeOut>()) << "a press during the fade-in is ignored";
  test::RunUntilFadedIn(game);
  game.Frames(1, {test::PointerDown(320, 480)});
  EXPECT_EQ(game->world.Count<FadeOut>(), 1);
  game.Frames(1, {test::PointerUp(320, 480)});
  game.Frames(1, {test::PointerDown(320, 480)});
  EXPECT_EQ(game->world.Count<FadeOut>(), 1) << "asked for once";
  game.Frames(40);
  EXPECT_EQ(game->Scene(), SCENE_HighScore);
}

// Closed before the name entry opens, the program still keeps a score that earned a place,
// under the name the entry would have proposed; one that earned none leaves the table alone.
TEST(GameOverTest, AProgramClosedOnItKeepsAScoreThatEarnedAPlace) {
  for (const long long score : {55000LL, 9999LL}) {
    SCOPED_TRACE(score);
    test::WholeGame game;
    test::TraceLog trace(*game);
    GameOverAfter(game, score);
    game->g.g_DefaultHSName = "Lia";
    game->EndProgram();
    const auto entered = trace.Events("name_entered");
    if (score < 10000) {
      EXPECT_TRUE(entered.empty());
      EXPECT_EQ(game->g.g_HighScoreTable[9].score, "10000");
      continue;
    }
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_NE(entered[0].find("\"name\":\"Lia\",\"score\":55000,\"place\":6"), std::string::npos)
        << entered[0];
    EXPECT_EQ(game->g.g_HighScoreTable[5].name, "Lia");
  }
}

}  // namespace
}  // namespace nubo
