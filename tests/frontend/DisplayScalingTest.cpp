// Display scaling on a headless platform that pretends a GUI layer size: the start-up ratios,
// the view and port after a switch of screen mode, and the play scene's reset on its way out.
#include "frontend/DisplayScaling.h"

#include <gtest/gtest.h>

#include <memory>

#include "TraceLog.h"
#include "WholeGame.h"
#include "core/Startup.h"

namespace nubo {
namespace {

// The height ratio of a GUI layer 800 high against the base height of 960.
constexpr double kFiveSixths = 800.0 / 960.0;

// The position ratios are the GUI size over 640 x 960 and have no upper limit: 480 / 640 gives
// 0.75 and 1280 / 640 gives 2. The layout ratios must stay at 1 even for the smaller layer.
TEST(DisplayScaling, StartUpTakesThePositionRatiosFromTheGuiLayerAndLeavesTheLayoutAlone) {
  struct Case {
    int w, h;
    double posX, posY;
  } cases[] = {{480, 800, 0.75, kFiveSixths}, {640, 960, 1, 1}, {1280, 1920, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
    test::WholeGame game(false, std::make_unique<test::NoScenes>());
    game->graphics().SetGuiSize(c.w, c.h);
    GameInitStandard(*game);
    const Globals& g = game->g;
    EXPECT_DOUBLE_EQ(g.g_GameUIPosRatioX, c.posX);
    EXPECT_DOUBLE_EQ(g.g_GameUIPosRatioY, c.posY);
    EXPECT_EQ(g.g_GameRatioX, 1);
    EXPECT_EQ(g.g_GameRatioY, 1);
    EXPECT_EQ(g.g_GameWidth, 640);
    EXPECT_EQ(g.g_GameHeight, 960);
  }
}

// Each axis is worked out by itself and cut off at 1. For 900 x 720 the width would give about
// 1.41 and becomes 1, while the height gives 720 / 960 = 0.75.
TEST(DisplayScaling, TheRatiosShrinkTheLayoutButNeverEnlargeIt) {
  struct Case {
    int w, h;
    double x, y;
  } cases[] = {{480, 800, 0.75, kFiveSixths},
               {900, 720, 1, 0.75},
               {320, 1200, 0.5, 1},
               {640, 960, 1, 1},
               {1280, 1920, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
    test::WholeGame game(false, std::make_unique<test::NoScenes>());
    game->graphics().SetGuiSize(c.w, c.h);
    GameCalculationRatio(*game);
    EXPECT_DOUBLE_EQ(game->g.g_GameRatioX, c.x);
    EXPECT_DOUBLE_EQ(game->g.g_GameRatioY, c.y);
  }
}

// Only the shorter side is held to the base size, and the other follows from the shape. At 1920 x
// 1080 the height becomes 960 and the width 960 * 1920 / 1080, rounded down to 1706, so a
// landscape view may be far wider than 640.
TEST(DisplayScaling, TheViewKeepsTheGuiLayersShapeWithinTheBaseSize) {
  struct Case {
    int w, h;
    int viewW, viewH;
    double ratioX, ratioY;
  } cases[] = {
      {900, 600, 900, 600, 1, 0.625},  // landscape: the height is capped
      {720, 960, 640, 853, 1, 1},      // portrait: the width is capped, 640 / 0.75 rounded down
      {640, 960, 640, 960, 1, 1},      // the game's own shape changes nothing
      {480, 800, 480, 800, 0.75, kFiveSixths},
      {1920, 1080, 1706, 960, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
    test::WholeGame game(true, std::make_unique<test::NoScenes>());
    Graphics& gfx = game->graphics();
    gfx.SetGuiSize(c.w, c.h);
    GameInitStandardFullScale(*game);
    EXPECT_EQ(gfx.ViewWidth(), c.viewW);
    EXPECT_EQ(gfx.ViewHeight(), c.viewH);
    // The port takes the GUI layer's full size, without the cap that applies to the view.
    EXPECT_EQ(gfx.PortWidth(), c.w);
    EXPECT_EQ(gfx.PortHeight(), c.h);
    EXPECT_DOUBLE_EQ(game->g.g_GameRatioX, c.ratioX);
    EXPECT_DOUBLE_EQ(game->g.g_GameRatioY, c.ratioY);
    // The drawing surface has the view's size: its far corner takes paint.
    gfx.BeginFrame(kBlack);
    // Paints a small square in the last four pixels each way and reads a point inside it. A
    // surface still 640 wide could not hold that point for the 900 wide view.
    gfx.DrawRect(c.viewW - 4, c.viewH - 4, c.viewW, c.viewH, kWhite);
    EXPECT_EQ(gfx.ColourAt(c.viewW - 2, c.viewH - 2), kWhite);
  }
}

TEST(DisplayScaling, TheToggleSwitchesTheScreenModeAndSizesTheGuiLayerToTheView) {
  test::WholeGame game(false, std::make_unique<test::NoScenes>());
  test::TraceLog trace(*game);
  Graphics& gfx = game->graphics();
  // The game's own GUI size: a switch leaves the whole layout as it is.
  GameToggleFullScreen(*game);
  EXPECT_TRUE(gfx.Fullscreen());
  EXPECT_EQ(gfx.ViewWidth(), 640);
  EXPECT_EQ(gfx.ViewHeight(), 960);
  EXPECT_EQ(gfx.GuiWidth(), 640);
  EXPECT_EQ(gfx.GuiHeight(), 960);
  EXPECT_EQ(game->g.g_GameRatioX, 1);

  // A shape other than the base one shows the order within a switch: the view is worked out from
  // 720 x 960, the port keeps that size, and the GUI layer ends up at the view's 640 x 853.
  gfx.SetGuiSize(720, 960);
  GameToggleFullScreen(*game);
  EXPECT_FALSE(gfx.Fullscreen());
  EXPECT_EQ(gfx.ViewWidth(), 640);
  EXPECT_EQ(gfx.ViewHeight(), 853);
  EXPECT_EQ(gfx.PortWidth(), 720);
  EXPECT_EQ(gfx.PortHeight(), 960);
  EXPECT_EQ(gfx.GuiWidth(), 640);
  EXPECT_EQ(gfx.GuiHeight(), 853);
  const auto lines = trace.Events("fullscreen");
  ASSERT_EQ(lines.size(), 2u);
  // The closing brace is part of the match, so the value has to be exactly 1 and the last field of
  // the event.
  EXPECT_NE(lines[0].find("\"on\":1}"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"on\":0}"), std::string::npos) << lines[1];
}

TEST(DisplayScaling, LeavingThePlaySceneSetsTheRatiosViewAndPortBack) {
  test::WholeGame game;
  game->firstScene = SCENE_EndlessGame;
  game->Start(SCENE_Init);
  game.Frames(40);
  Graphics& gfx = game->graphics();
  // Two switches with different sizes show that the ratios are taken afresh each time: the height
  // ends at 600 / 960 = 0.625, not at that times the earlier 800 / 960.
  gfx.SetGuiSize(480, 800);
  GameToggleFullScreen(*game);
  gfx.SetGuiSize(900, 600);
  GameToggleFullScreen(*game);
  // Makes sure the state really is off its base values first, as otherwise the checks after the
  // scene change would pass without any reset.
  ASSERT_EQ(game->g.g_GameRatioY, 0.625);
  ASSERT_EQ(gfx.ViewWidth(), 900);
  game->GotoScene(SCENE_MainMenu);
  // The scene change is carried out in the next frame, and the reset on the way out with it.
  game.Frames(1);
  ASSERT_EQ(game->Scene(), SCENE_MainMenu);
  EXPECT_EQ(game->g.g_GameRatioX, 1);
  EXPECT_EQ(game->g.g_GameRatioY, 1);
  EXPECT_EQ(gfx.ViewWidth(), 640);
  EXPECT_EQ(gfx.ViewHeight(), 960);
  EXPECT_EQ(gfx.PortWidth(), 640);
  EXPECT_EQ(gfx.PortHeight(), 960);
}

}  // namespace
}  // namespace nubo
