// The game scene's watch over the player's attention: a window that loses the keyboard and an
// unplugged pad pause play as the pause button does, and coming back resumes nothing.
#include "pause/FocusPause.h"

#include <gtest/gtest.h>

#include "WholeGame.h"
#include "core/FadeOut.h"
#include "core/GameState.h"
#include "pause/ButtonPauseResume.h"

namespace nubo {
namespace {

using T = InputEvent::Type;

InputEvent Ev(T type, int device = 0) {
  InputEvent e;
  e.type = type;
  e.device = device;
  return e;
}

void Enter(test::WholeGame& game, int scene) {
  game->firstScene = scene;
  game->Start(SCENE_Init);
  game.Frames(40);
  ASSERT_FALSE(FadeInProgress(*game));
}

void Play(test::WholeGame& game) {
  Enter(game, SCENE_EndlessGame);
  ASSERT_EQ(game->world.Count<FocusPause>(), 1) << "the game scene holds the watch";
  SetGameState(*game, STATE_PLAY);
}

// The pause sequence runs its three frames and the pause screen stands.
void ExpectPausedFrom(test::WholeGame& game, int state) {
  const Globals& g = game->g;
  EXPECT_EQ(g.g_GameState, STATE_PAUSING) << "as a touch on the pause button";
  EXPECT_EQ(g.g_GamePrevState, state);
  game.Frames(4);
  EXPECT_EQ(g.g_GameState, STATE_PAUSED);
  EXPECT_EQ(g.g_PauseGame, 1);
  EXPECT_TRUE(game->world.Exists<ButtonPauseResume>());
}

TEST(FocusPause, LosingTheFocusInPlayPausesAndRegainingItResumesNothing) {
  test::WholeGame game;
  Play(game);
  game.Frames(1, {Ev(T::FocusLost)});
  ExpectPausedFrom(game, STATE_PLAY);
  game.Frames(1, {Ev(T::FocusGained)});
  game.Frames(120);
  EXPECT_EQ(game->g.g_GameState, STATE_PAUSED) << "the pause screen waits for the player";
  EXPECT_EQ(game->g.g_PauseGame, 1);
  // The player's own resume plays on, and the game stays in play now it has the focus.
  ButtonPauseResume* resume = game->world.Find<ButtonPauseResume>();
  ASSERT_NE(resume, nullptr);
  resume->Press();
  game.Frames(30);
  EXPECT_EQ(game->g.g_GameState, STATE_PLAY);
}

TEST(FocusPause, FocusLostWhereThePauseButtonRefusesPausesAtTheNextServe) {
  test::WholeGame game;
  Play(game);
  SetGameState(*game, STATE_DYING);
  game.Frames(1, {Ev(T::FocusLost)});
  game.Frames(5);
  EXPECT_EQ(game->g.g_GameState, STATE_DYING) << "no pause during the hero's fall";
  EXPECT_EQ(game->g.g_PauseGoToPause, 0);
  // The next ball waits on the bat while the player is away.
  SetGameState(*game, STATE_SERVE);
  game.Frames(1);
  ExpectPausedFrom(game, STATE_SERVE);
}

TEST(FocusPause, FocusLostInTheMenuDoesNothing) {
  test::WholeGame game;
  Enter(game, SCENE_MainMenu);
  const int state = game->g.g_GameState;
  game.Frames(1, {Ev(T::FocusLost)});
  game.Frames(60);
  EXPECT_EQ(game->Scene(), SCENE_MainMenu);
  EXPECT_EQ(game->g.g_GameState, state);
  EXPECT_EQ(game->g.g_PauseGoToPause, 0);
  EXPECT_EQ(game->g.g_PauseGame, 0);
}

TEST(FocusPause, UnpluggingOnlyThePadInUsePauses) {
  struct Case {
    int unplugged;
    bool pauses;
  } cases[] = {{1, true}, {0, false}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pad " << c.unplugged << " unplugged");
    test::WholeGame game;
    Play(game);
    // The play mapper reads the pad connected last.
    game.Frames(1, {Ev(T::PadConnect, 0), Ev(T::PadConnect, 1)});
    ASSERT_EQ(game->g.g_GamePadIndex, 1);
    game.Frames(1, {Ev(T::PadDisconnect, c.unplugged)});
    if (c.pauses) {
      ExpectPausedFrom(game, STATE_PLAY);
    } else {
      game.Frames(4);
      EXPECT_EQ(game->g.g_GameState, STATE_PLAY);
      EXPECT_EQ(game->g.g_PauseGame, 0);
    }
  }
}

TEST(FocusPause, APadPluggedInBeforeThePauseCouldComeCancelsIt) {
  test::WholeGame game;
  Play(game);
  game.Frames(1, {Ev(T::PadConnect, 0)});
  SetGameState(*game, STATE_DYING);
  game.Frames(1, {Ev(T::PadDisconnect, 0)});
  game.Frames(1, {Ev(T::PadConnect, 0)});
  SetGameState(*game, STATE_SERVE);
  game.Frames(5);
  EXPECT_EQ(game->g.g_GameState, STATE_SERVE);
  EXPECT_EQ(game->g.g_PauseGame, 0);
}

}  // namespace
}  // namespace nubo
