// The credits and the bonus explanations: a tap, or the A or Start flag, leaves for the menu
// once the screen has faded in, and only once.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "core/FadeIn.h"
#include "frontend/GameCredits.h"
#include "frontend/GameInfo.h"

namespace nubo {
namespace {

// Reads the flag from whichever of the two screens exists. With neither it gives -1, which matches
// neither the 0 nor the 1 the test expects.
int OneTime(Game& game) {
  if (auto* c = game.world.Find<GameCredits>()) return c->one_time;
  if (auto* i = game.world.Find<GameInfo>()) return i->one_time;
  return -1;
}

TEST(ScreenLeaveTest, ATapLeavesForTheMenuOnlyOnceTheScreenHasFadedIn) {
  enum class By { Pointer, StartFlag, AFlag };
  for (int scene : {SCENE_Credits, SCENE_Info}) {
    for (By by : {By::Pointer, By::StartFlag, By::AFlag}) {
      SCOPED_TRACE(::testing::Message() << SceneName(scene) << " by " << static_cast<int>(by));
      test::WholeGame game;
      test::OpenScene(game, scene);
      // A touch needs separate frames for press and release, while a tapped key fits in one. Both
      // forms leave nothing held down, so the next tap is a new press.
      auto tap = [&] {
        if (by == By::Pointer) {
          game.Frames(1, {test::PointerDown(320, 700)});
          game.Frames(1, {test::PointerUp(320, 700)});
          return;
        }
        game.Frames(1, test::KeyTap(by == By::StartFlag ? Key::Return : Key::Space));
      };
      game.Frames(5);
      // Makes sure the tap really falls into the fade-in; otherwise the check that it is ignored
      // would mean nothing.
      ASSERT_TRUE(game->world.Exists<FadeIn>());
      tap();
      EXPECT_FALSE(game->world.Exists<FadeOut>()) << "a tap during the fade-in is ignored";
      EXPECT_EQ(OneTime(*game), 0);

      test::RunUntilFadedIn(game);
      tap();
      EXPECT_EQ(game->world.Count<FadeOut>(), 1);
      EXPECT_EQ(game->g.g_FadeNextRoom, SCENE_MainMenu);
      EXPECT_EQ(OneTime(*game), 1);
      EXPECT_TRUE(game->audio().IsSoundPlaying(game->Sound("snd_MenuOk")));
      // The screen is still there while it fades out, so this tap reaches it and must not start a
      // second fade.
      tap();
      EXPECT_EQ(game->world.Count<FadeOut>(), 1) << "the change is asked for once";
      game.Frames(40);
      EXPECT_EQ(game->Scene(), SCENE_MainMenu);
    }
  }
}

}  // namespace
}  // namespace nubo
