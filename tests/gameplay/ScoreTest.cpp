// The score protocol: the amount counts at once, the display catches up as the sparks land, each
// spark delivering the oldest amount still waiting, once; and the sparks' own life.
#include <gtest/gtest.h>

#include <deque>

#include "GameFixture.h"
#include "TraceLog.h"
#include "gameplay/Brick.h"
#include "gameplay/Controller.h"
#include "gameplay/ParticlesBrickScore.h"
#include "gameplay/Wall.h"

namespace nubo {
namespace {

// Plays amounts through a headless game and compares three globals: g_Score, changed inside
// GameScoreAdd, the queue g_ScoreAdd, and g_ScoreShow, which takes the front of that queue when a
// spark lands. The tests start sparks through GameScoreAdd, through a brick or directly, then run
// frames to move them. Because gtest builds a new fixture for each test, no queue, spark or
// particle carries over.
class ScoreTest : public ::testing::Test {
 protected:
  Globals& g() { return game->g; }
  int Sparks() { return game->world.Count<ParticlesBrickScore>(); }
  test::HeadlessGame game;
};

TEST_F(ScoreTest, AnAmountCountsAtOnceAndWaitsWithItsSpark) {
  test::TraceLog trace(*game);
  g().g_Score = 1000;
  GameScoreAdd(*game, 100, 200, 300);
  GameScoreAdd(*game, -100, 64, 704);
  EXPECT_EQ(g().g_Score, 1000);
  EXPECT_EQ(g().g_ScoreAdd, (std::deque<long long>{100, -100}));
  EXPECT_EQ(g().g_ScoreShow, 0);
  const auto sparks = game->world.All<ParticlesBrickScore>();
  ASSERT_EQ(sparks.size(), 2u);
  EXPECT_EQ(sparks[0]->x, 200);
  EXPECT_EQ(sparks[0]->y, 300);
  EXPECT_EQ(sparks[0]->status, 1);
  const auto events = trace.Events("score");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NE(events[0].find("\"amount\":100,\"score\":1100"), std::string::npos) << events[0];
  EXPECT_NE(events[1].find("\"amount\":-100,\"score\":1000"), std::string::npos) << events[1];
}

TEST_F(ScoreTest, TheFirstSparkToArriveDeliversTheOldestAmount) {
  GameScoreAdd(*game, 100, 320, 900);  // a long way to go
  // The near spark lands in the first frame but delivers the 100 at the front of the queue, not
  // its own 25. The far one later brings the 25, so the display goes 0, 100, 125.
  GameScoreAdd(*game, 25, 322, 24);    // already at the display
  game.Frames(1);
  EXPECT_EQ(g().g_ScoreShow, 100);
  EXPECT_EQ(g().g_ScoreAdd, (std::deque<long long>{25}));
  game.Frames(70);
  EXPECT_EQ(g().g_ScoreShow, 125);
  EXPECT_TRUE(g().g_ScoreAdd.empty());
}

TEST_F(ScoreTest, ASparkDeliversOnceAndPulsesTheDisplayEvenWithNothingToAdd) {
  g().g_InGameTutorial = 1;  // no hints in the way
  auto* controller = game->world.Create<Controller>(0, 0);
  g().g_ScoreAdd.clear();
  game->world.Create<ParticlesBrickScore>(320, 24);
  // The frame is run in its separate parts so that the pulse and the sound are read straight after
  // Update, before Draw and EndFrame.
  game->Update({});
  EXPECT_EQ(controller->miniscale, 1);
  EXPECT_EQ(g().g_ScoreShow, 0);
  EXPECT_TRUE(game->audio().IsSoundPlaying(game->Sound("snd_ScorePointIncrease")));
  game->Draw();
  game->EndFrame();

  // Lingering at the display it takes nothing more.
  g().g_ScoreAdd = {50, 70};
  // A second delivery by the same spark would show 50 and leave one amount in the queue.
  game.Frames(10);
  EXPECT_EQ(g().g_ScoreShow, 0);
  EXPECT_EQ(g().g_ScoreAdd.size(), 2u);
}

TEST_F(ScoreTest, ThePenaltyAtTheLimitLowersTheShownScoreWhenItsTurnComes) {
  g().g_GameState = STATE_PLAY;
  g().g_Score = g().g_ScoreShow = 150;
  GameNuboChooseBrick(*game, 1, 320, 704);
  game.Frames(1);
  EXPECT_EQ(g().g_Score, 50);
  EXPECT_EQ(g().g_ScoreShow, 150);
  game.Frames(70);
  EXPECT_EQ(g().g_ScoreShow, 50);
  EXPECT_TRUE(g().g_ScoreAdd.empty());
}

TEST_F(ScoreTest, ASparkGoesWithItsLastParticleAfterTheFlight) {
  GameScoreAdd(*game, 100, 320, 600);
  auto* spark = game->world.Find<ParticlesBrickScore>();
  // The id is copied because the spark is destroyed in the loop below, and its system must still
  // be looked up afterwards.
  const ParticleSystemId system = spark->system;
  game.Frames(62);  // the flight is over, the trail is still there
  ASSERT_EQ(Sparks(), 1);
  EXPECT_EQ(spark->score_assigned, 1);
  EXPECT_GT(game->particles.ParticleCount(system), 0);
  int frames = 0;
  while (Sparks() > 0 && frames < 100) {
    game.Frames(1);
    ++frames;
  }
  EXPECT_EQ(Sparks(), 0);
  EXPECT_LE(frames, 21);
  EXPECT_FALSE(game->particles.Exists(system));
}

TEST_F(ScoreTest, LeavingTheGameTakesTheSparksAtOnce) {
  GameScoreAdd(*game, 100, 320, 600);
  GameScoreAdd(*game, 100, 100, 600);
  game.Frames(10);
  g().g_ExitGame = 1;
  game.Frames(1);
  EXPECT_EQ(Sparks(), 0);
  EXPECT_EQ(game->particles.TotalParticles(), 0);
  // Neither spark had landed, and removing them does not deliver the 200 they stood for.
  EXPECT_EQ(g().g_ScoreShow, 0);
}

}  // namespace
}  // namespace nubo
