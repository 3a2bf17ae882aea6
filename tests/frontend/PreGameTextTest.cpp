// The story before a game: four seconds, or a finger held once the screen has faded in.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "frontend/PreGameText.h"

namespace nubo {
namespace {

TEST(PreGameTextTest, TheGameStartsAfterFourSecondsUntouched) {
  test::WholeGame game;
  test::OpenScene(game, SCENE_PreGame);
  game.Frames(4 * 60);
  EXPECT_FALSE(game->world.Exists<FadeOut>());
  game.Frames(1);
  EXPECT_EQ(game->world.Count<FadeOut>(), 1);
  EXPECT_EQ(game->g.g_FadeNextRoom, SCENE_EndlessGame);
  game.Frames(40);
  EXPECT_EQ(game->Scene(), SCENE_EndlessGame);
}

TEST(PreGameTextTest, AHeldFingerStartsTheGameOnlyOnceTheScreenHasFadedIn) {
  test::WholeGame game;
  test::OpenScene(game, SCENE_PreGame);
  // Held and let go during the fade-in: the wait stays four seconds.
  game.Frames(10, {test::PointerDown(320, 480)});
  game.Frames(1, {test::PointerUp(320, 480)});
  test::RunUntilFadedIn(game);
  EXPECT_GT(game->world.Find<PreGameText>()->exit_delay, 3 * 60);

  game.Frames(1, {test::PointerDown(100, 100, 1)});
  EXPECT_EQ(game->world.Count<FadeOut>(), 1) << "a second finger counts as well";
  EXPECT_LT(game->world.Find<PreGameText>()->exit_delay, 0);
  game.Frames(30);
  EXPECT_EQ(game->world.Count<FadeOut>(), 1) << "the game is asked for once";
}

}  // namespace
}  // namespace nubo
