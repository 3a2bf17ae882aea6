// Scene changes through a fade: 34 frames to cover, 2 to wait, the switch, 34 to uncover.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "Portable.h"
#include "core/FadeIn.h"
#include "core/FadeOut.h"

namespace nubo {
namespace {

// Runs scene changes in a game whose scenes are entered through a fade, and counts frames to check
// when the cover closes, when the scene switches and when the view is free again. The first tests
// read the fade entities in a headless game; the last opens a real window and reads its pixels
// back. They let the entry's own fade-in end, or destroy it, before they measure, since it would
// otherwise be counted or drawn with the fade under test.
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
  // The limit of 100 turns a switch that never comes into a failed count instead of a hang. The
  // expected 36 is 34 frames to cover and 2 to wait.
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
  // Far more than the 36 frames a change takes, so a fade-out that ended late would be noticed
  // too.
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
  // The entry's fade-in is replaced once both fields are set, so that the 34 frames count from
  // here, followed by the 10 asked for above.
  game->world.DestroyAll<FadeIn>();
  game->world.Create<FadeIn>(0, 0);
  game.Frames(34 + 10);
  EXPECT_TRUE(game->world.Exists<FadeOut>());
  EXPECT_FALSE(game->world.Exists<FadeIn>());
}

// A window wider than the field: the field stands letter-boxed between two black bars, drawn on
// the processor in a window of SDL's offscreen driver.
class LetterBoxedFade : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformConfig c;
    c.window = true;
    c.renderer = "software";
    c.windowWidth = 800;
    c.windowHeight = 960;
    std::string error;
    // A skip in SetUp still leads to TearDown, so TearDown has to cope with a game that was never
    // made.
    if (!platform.Open(c, error)) GTEST_SKIP() << "no window here: " << error;
    platform.system.SetStorageDir("");
    game = std::make_unique<Game>(platform, std::make_unique<FadingScenes>());
    game->Start(SCENE_Logo);
    Fade_Init(*game);
  }
  void TearDown() override {
    // The game was built on the platform, so it goes first, while the platform is still open.
    game.reset();
    platform.Close();
  }
  void Frame() {
    game->Update({});
    game->Draw();
    platform.graphics.EndFrame();
    game->EndFrame();
  }
  // Declared ahead of the platform so that the driver is chosen before the platform is constructed
  // and stays set until it is destroyed.
  test::ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
  Platform platform;
  std::unique_ptr<Game> game;
};

TEST_F(LetterBoxedFade, TheFadesCoverTheBarsAsWellAsTheField) {
  struct Case {
    const char* when;
    Colour colour;
    int frames;  // after the entry
    bool fadeOut;
  } cases[] = {
      {"the fade-in's first frame", kWhite, 1, false},
      {"the fade-out covering it all", kWhite, 40, true},
      {"a red fade-out", Colour{255, 0, 0}, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    game->g.g_FadeColor = c.colour;
    // A fade left from the case before would be drawn as well, and Find could return it instead of
    // the new one.
    game->world.DestroyAll<FadeIn>();
    game->world.DestroyAll<FadeOut>();
    if (c.fadeOut)
      game->world.Create<FadeOut>(0, 0);
    else
      game->world.Create<FadeIn>(0, 0);
    for (int i = 0; i < c.frames; ++i) Frame();
    Graphics& gfx = platform.graphics;
    const double alpha =
        c.fadeOut ? game->world.Find<FadeOut>()->alpha : game->world.Find<FadeIn>()->alpha;
    ASSERT_GT(alpha, 0.9);
    const auto near = [&](Colour got) {
      // The fade may still let a little of the scene through, and the tolerance follows its alpha:
      // 0.95 allows 255 * 0.05 + 1 = 13.75 a channel, a full cover only 1. A bar left black under
      // white would be off by 255.
      const auto close = [&](int a, int b) { return std::abs(a - b) <= 255 * (1 - alpha) + 1; };
      return close(got.r, c.colour.r) && close(got.g, c.colour.g) && close(got.b, c.colour.b);
    };
    // The columns 79 and 721 lie just outside the field's edges at 80 and 720, 5 and 795 near the
    // window's own edges, and 400 in the middle of the field.
    for (int x : {5, 79, 400, 721, 795})
      for (int y : {3, 480, 955}) EXPECT_TRUE(near(gfx.WindowColourAt(x, y))) << x << ", " << y;
  }
}

}  // namespace
}  // namespace nubo
