// The pause: requested from play, captured on its third frame, everything frozen but the
// controller and the pause screen; resumed where it was, or left for the menu.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/GameState.h"
#include "gameplay/Ball.h"
#include "gameplay/ButtonExitGame.h"
#include "gameplay/ButtonPauseResume.h"
#include "gameplay/Player.h"

namespace nubo {
namespace {

class PauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game->firstScene = SCENE_EndlessGame;
    game->Start(SCENE_Init);
    game.Frames(40);
  }
  void Press(double x, double y) {
    InputEvent up = test::PointerDown(x, y);
    up.type = InputEvent::Type::PointerUp;
    game->RunFrame({test::PointerDown(x, y)});
    game->RunFrame({up});
  }
  test::HeadlessGame game{true};
};

TEST_F(PauseTest, APauseInTheCatchReturnsToItWithTheBallStillOnTheBat) {
  Globals& g = game->g;
  SetGameState(*game, STATE_CAUGHT);
  Ball* ball = game->world.Find<Ball>();
  ASSERT_NE(ball, nullptr);
  const double bx = ball->x, by = ball->y;
  game->RunFrame({test::KeyDown(Key::P)});
  EXPECT_EQ(g.g_GameState, STATE_PAUSING);
  EXPECT_EQ(g.g_PauseGoToPause, 1);
  game.Frames(3);
  EXPECT_EQ(g.g_GameState, STATE_PAUSED);
  EXPECT_EQ(g.g_PauseGame, 1);
  EXPECT_NE(g.g_PauseBG, kNoSprite) << "the picture was captured";
  EXPECT_EQ(game->world.Count<Ball>(), 0) << "frozen entities answer no questions";
  EXPECT_EQ(game->world.Count<Player>(), 0);
  game->RunFrame({test::KeyDown(Key::P)});
  EXPECT_EQ(g.g_GameState, STATE_PAUSED) << "a second request is ignored";
  Press(192, 384);
  EXPECT_EQ(g.g_GameState, STATE_CAUGHT);
  EXPECT_EQ(g.g_PauseGame, 0);
  EXPECT_EQ(g.g_PauseBG, kNoSprite) << "the picture is freed";
  ASSERT_EQ(game->world.Count<Ball>(), 1);
  EXPECT_DOUBLE_EQ(game->world.Find<Ball>()->x, bx);
  EXPECT_DOUBLE_EQ(game->world.Find<Ball>()->y, by);
  EXPECT_FALSE(game->world.Exists<ButtonPauseResume>());
}

TEST_F(PauseTest, NoPauseOutsideTheStatesWhereThePlayerControlsTheBat) {
  for (int state :
       {STATE_DYING, STATE_BALL_LOST, STATE_LIFE_LOST, STATE_BOSS_CLEAR, STATE_BOSS_BUILD}) {
    game->g.g_GameState = state;
    game->RunFrame({test::KeyDown(Key::P)});
    EXPECT_EQ(game->g.g_PauseGoToPause, 0) << state;
    InputEvent up;
    up.type = InputEvent::Type::KeyUp;
    up.key = Key::P;
    game->RunFrame({up});
  }
}

TEST_F(PauseTest, TheExitButtonLeavesForTheMenuWithoutEnteringTheScore) {
  Globals& g = game->g;
  g.g_Score = 5000;
  game->RunFrame({test::PointerDown(24, 24)});
  game.Frames(4);
  ASSERT_EQ(g.g_GameState, STATE_PAUSED);
  Press(448, 384);
  EXPECT_EQ(g.g_ExitGame, 1);
  EXPECT_FALSE(game->world.Exists<ButtonExitGame>());
  for (int i = 0; i < 60 && game->Scene() == SCENE_EndlessGame; ++i) game->RunFrame();
  EXPECT_EQ(game->Scene(), SCENE_MainMenu);
  EXPECT_EQ(g.g_LatestScore, 0);
}

}  // namespace
}  // namespace nubo
