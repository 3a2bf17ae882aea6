// Scene changes through a fade: 34 frames to cover, 2 to wait, the switch, 34 to uncover.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/FadeIn.h"
#include "core/FadeOut.h"

namespace nubo {
namespace {

struct FadingScenes : SceneSetup {
  void Enter(Game& game, int scene) override { EnterSceneWithFade(game, scene); }
};

TEST(Fade, CoversWaitsSwitchesAndUncovers) {
  test::HeadlessGame game(false, std::make_unique<FadingScenes>());
  game->Start(SCENE_Logo);
  Fade_Init(*game);
  game.Frames(40);
  ASSERT_FALSE(FadeInProgress(*game)) << "the entry's fade-in is over";
  RequestSceneChange(*game, SCENE_MainMenu, kWhite);
  EXPECT_EQ(game->g.g_FadeColor, kWhite);
  int frames = 0;
  while (game->Scene() == SCENE_Logo && frames < 100) {
    game->RunFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 36);
  ASSERT_TRUE(game->world.Exists<FadeIn>());
  EXPECT_FALSE(game->world.Exists<FadeOut>()) << "the fade-in takes over the covered screen";
  frames = 0;
  while (FadeInProgress(*game) && frames < 100) {
    game->RunFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 34);
}

TEST(Fade, AFadeOutToTheCurrentSceneStaysCovering) {
  test::HeadlessGame game(false, std::make_unique<FadingScenes>());
  game->Start(SCENE_Credits);
  Fade_Init(*game);
  game.Frames(40);
  RequestSceneChange(*game, SCENE_Credits);
  game.Frames(100);
  EXPECT_EQ(game->Scene(), SCENE_Credits);
  ASSERT_TRUE(game->world.Exists<FadeOut>());
  EXPECT_DOUBLE_EQ(game->world.Find<FadeOut>()->alpha, 1);
}

TEST(Fade, AFollowUpFadeOutStartsByItselfAfterTheFadeIn) {
  test::HeadlessGame game(false, std::make_unique<FadingScenes>());
  game->Start(SCENE_Logo);
  Fade_Init(*game);
  game->g.g_FadeWhatNext = 10;
  game->g.g_FadeNextRoom = SCENE_MainMenu;
  game->world.DestroyAll<FadeIn>();
  game->world.Create<FadeIn>(0, 0);
  game.Frames(34 + 10);
  EXPECT_TRUE(game->world.Exists<FadeOut>());
  EXPECT_FALSE(game->world.Exists<FadeIn>());
}

}  // namespace
}  // namespace nubo
