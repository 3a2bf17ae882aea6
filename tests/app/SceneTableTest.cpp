// The scene table: every scene's row, and what entering one does with the music, the game state
// and the fade, whichever scene it is entered from.
#include <gtest/gtest.h>

#include "WholeGame.h"
#include "app/SceneTable.h"
#include "audio/MusicManager.h"
#include "core/FadeIn.h"
#include "gameplay/ViewLayout.h"

namespace nubo {
namespace {

TEST(SceneTableTest, EachSceneHasItsOwnRow) {
  for (int s = 0; s < kSceneCount; ++s) EXPECT_EQ(Scenes()[s].scene, s) << SceneName(s);
}

TEST(SceneTableTest, EnteringAScenePlaysItsMusicSetsItsStateAndFadesIn) {
  struct Case {
    int scene;
    int music;  // the track playing after the entry; 0 none
    int fadeScene;
  } cases[] = {
      {SCENE_MainMenu, kTrackMenu, SCENE_MainMenu},
      {SCENE_Credits, kTrackMenu, SCENE_Credits},
      {SCENE_HighScore, kTrackMenu, SCENE_MainMenu},  // its next fade leads to the menu
      {SCENE_Info, kTrackMenu, SCENE_Info},
      {SCENE_PreGame, 0, SCENE_PreGame},  // the music stops before a game
      {SCENE_EndlessGame, kTrackGame, SCENE_EndlessGame},
  };
  for (const Case& c : cases) {
    test::WholeGame game;
    game->firstScene = SCENE_Logo;
    game->Start(SCENE_Init);
    PlayMusic(*game, kTrackBoss);  // whatever played before
    game->g.g_GameState = STATE_PLAY;
    game->GotoScene(c.scene);
    game.Frames(1);
    ASSERT_EQ(game->Scene(), c.scene);
    Audio& audio = game->audio();
    EXPECT_EQ(audio.IsSoundPlaying(game->Sound("9")), false) << SceneName(c.scene);
    if (c.music) {
      EXPECT_TRUE(audio.IsSoundPlaying(game->Sound(std::to_string(c.music))));
    }
    EXPECT_TRUE(game->world.Exists<FadeIn>()) << SceneName(c.scene);
    EXPECT_EQ(game->g.g_FadeNextRoom, c.fadeScene) << SceneName(c.scene);
    if (c.scene == SCENE_MainMenu) {
      EXPECT_EQ(game->g.g_GameState, STATE_IDLE);
    }
  }
}

TEST(SceneTableTest, StartUpMovesOnWithoutAFadeToTheSceneAskedFor) {
  for (int first : {-1, static_cast<int>(SCENE_Credits)}) {
    test::WholeGame game;
    game->firstScene = first;
    game->Start(SCENE_Init);
    EXPECT_EQ(game->Scene(), first < 0 ? SCENE_Logo : first);
    EXPECT_EQ(game->g.g_GameState, STATE_SERVE) << "start-up ends with the game's resets";
  }
}

TEST(SceneTableTest, TheScreensAroundTheGameLayTheViewOutForTheAdvertsAsTheyAreEntered) {
  struct Case {
    int scene;
    int layouts;  // calls on entering it
  } cases[] = {
      {SCENE_Logo, 0},     {SCENE_Flags, 0},     {SCENE_MainMenu, 1},
      {SCENE_Credits, 1},  {SCENE_HighScore, 1}, {SCENE_Info, 1},
      {SCENE_GameOver, 1}, {SCENE_PreGame, 1},   {SCENE_EndlessGame, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SceneName(c.scene));
    test::WholeGame game;
    game->firstScene = SCENE_Logo;
    game->Start(SCENE_Init);
    int layouts = 0, standard = 0;
    game->Provide(std::make_shared<ViewLayout>(
        ViewLayout{[&](Game&) { ++layouts; }, [&](Game&) { ++standard; }}));
    game->GotoScene(c.scene);
    game.Frames(1);
    ASSERT_EQ(game->Scene(), c.scene);
    EXPECT_EQ(layouts, c.layouts);
    EXPECT_EQ(standard, 0);
  }
}

}  // namespace
}  // namespace nubo
