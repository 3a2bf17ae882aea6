// The boss wave in the real game scene, from the announcement to the end: the wall flies away,
// the three opponents come in and build, a ball waits on the bat, and the game music returns
// with the last of them.
#include <gtest/gtest.h>

#include <set>

#include "WholeGame.h"
#include "core/GameState.h"
#include "gameplay/Ball.h"
#include "gameplay/Brick.h"
#include "gameplay/Player.h"
#include "opponents/EnemyBoss.h"
#include "opponents/EnemyRobot.h"
#include "opponents/EnemyRobotBoss.h"

namespace nubo {
namespace {

TEST(BossWaveSceneTest, AWholeWaveFromTheAnnouncementToItsEnd) {
  test::WholeGame game;
  game->firstScene = SCENE_EndlessGame;
  game->Start(SCENE_Init);
  game.Frames(40);
  Globals& g = game->g;
  ASSERT_EQ(g.g_GameState, STATE_SERVE);
  ASSERT_GT(game->world.Count<Brick>(), 20);
  // In play with the ball parked high in the field, two robots down, twenty lines in.
  g.g_GameState = STATE_PLAY;
  game->world.ForEach<Ball>([](Ball& b) {
    b.x = 320;
    b.y = 600;
    b.dx = b.dy = 0;
  });
  g.g_LineCounter = 20;
  g.g_EnemyKilled = 2;
  g.g_BallSpeed = 8;
  std::set<int> states;
  for (int i = 0; i < 3000 && g.g_GameState != STATE_CAUGHT; ++i) {
    game.Frames(1);
    states.insert(g.g_GameState);
    ASSERT_FALSE(game->world.Exists<EnemyRobot>()) << "a robot came during the wave";
    if (g.g_GameState == STATE_BOSS_CLEAR) {
      EXPECT_FALSE(game->world.Exists<EnemyBoss>());
    }
    if (g.g_GameState == STATE_BOSS_BUILD) {
      EXPECT_FALSE(game->world.Exists<Ball>());
    }
  }
  EXPECT_EQ(states, (std::set<int>{STATE_BOSS_CLEAR, STATE_BOSS_BUILD, STATE_CAUGHT}));
  EXPECT_EQ(g.g_EnemyBossModeOnOff, 1);
  EXPECT_EQ(g.g_EnemyKilledIncrease, 1);
  EXPECT_EQ(g.g_Score, 0) << "the wall's flight scored";
  EXPECT_DOUBLE_EQ(g.g_BallSpeed, 8);
  EXPECT_GT(game->world.Count<Brick>(), 20);
  EXPECT_EQ(game->world.Count<EnemyBoss>(), 1);
  EXPECT_EQ(game->world.Count<EnemyRobotBoss>(), 2);
  ASSERT_EQ(game->world.Count<Ball>(), 1);
  const Player* bat = game->world.Find<Player>();
  EXPECT_DOUBLE_EQ(game->world.Find<Ball>()->x, bat->x);
  EXPECT_EQ(g.g_LastMusicName, 9);

  // Play goes on; the wave lasts until the last of the three has gone.
  g.g_GameState = STATE_PLAY;
  game->world.ForEach<Ball>([](Ball& b) {
    b.x = 320;
    b.y = 600;
    b.dx = b.dy = 0;
  });
  game->world.DestroyAll<EnemyBoss>();
  game->world.Find<EnemyRobotBoss>()->Destroy();
  game.Frames(5);
  EXPECT_EQ(g.g_EnemyBossModeOnOff, 1);
  game->world.DestroyAll<EnemyRobotBoss>();
  game.Frames(1);
  EXPECT_EQ(g.g_EnemyBossModeOnOff, 0);
  EXPECT_EQ(g.g_EnemyKilled, 0);
  EXPECT_EQ(g.g_LastMusicName, 7);
  EXPECT_EQ(game.stats.boss_waves, 1);
  EXPECT_EQ(game.stats.boss_waves_won, 1);
}

}  // namespace
}  // namespace nubo
