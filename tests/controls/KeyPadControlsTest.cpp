// The menu flags: the default keys and the buttons of the current pad raise each flag for the
// one frame of the press; a newly connected pad takes over.
#include "controls/KeyPadControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WholeGame.h"
#include "app/GameInit.h"
#include "controls/GamePadControl.h"
#include "frontend/MenuFixture.h"

namespace nubo {
namespace {

using T = InputEvent::Type;

InputEvent Pad(T type, int pad, PadButton b = PadButton::A) {
  InputEvent e;
  e.type = type;
  e.device = pad;
  e.button = b;
  return e;
}

class MenuFlagsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInit(*game);
    game->world.Create<GamePadControl>(0, 0);
    game->world.Create<KeyPadControls>(0, 0);
  }
  // The five flags, in the order left, right, A, B, Start.
  std::array<int, 5> Flags() const {
    const Globals& g = game.game->g;
    return {g.g_KeyLeft, g.g_KeyRight, g.g_KeyA, g.g_KeyB, g.g_KeyStart};
  }
  test::EventLog log;  // outlives the game, which raises events while its last scene ends
  test::WholeGame game{false, std::make_unique<test::NoScenes>()};
};

struct FlagCase {
  Key key;
  PadButton button;
  int flag;  // index into Flags()
};

constexpr FlagCase kFlagCases[] = {{Key::Left, PadButton::DpLeft, 0},
                                   {Key::Right, PadButton::DpRight, 1},
                                   {Key::Space, PadButton::A, 2},
                                   {Key::X, PadButton::B, 3},
                                   {Key::Return, PadButton::Start, 4}};

TEST_F(MenuFlagsTest, EachKeyAndPadButtonRaisesItsFlagInTheFrameOfThePressOnly) {
  game->RunFrame({Pad(T::PadConnect, 0)});
  for (const FlagCase& c : kFlagCases) {
    SCOPED_TRACE(c.flag);
    std::array<int, 5> expected{};
    expected[c.flag] = 1;
    game->RunFrame({test::KeyDown(c.key)});
    EXPECT_EQ(Flags(), expected) << "key";
    game->RunFrame();
    EXPECT_EQ(Flags(), (std::array<int, 5>{})) << "the key is still held";
    game->RunFrame({Pad(T::PadDown, 0, c.button)});
    EXPECT_EQ(Flags(), expected) << "pad";
    game->RunFrame();
    EXPECT_EQ(Flags(), (std::array<int, 5>{})) << "the button is still held";
    InputEvent up = test::KeyDown(c.key);
    up.type = T::KeyUp;
    game->RunFrame({up, Pad(T::PadUp, 0, c.button)});
  }
}

TEST_F(MenuFlagsTest, OnlyTheMostRecentlyConnectedPadIsHeard) {
  game->listener = &log;
  game->RunFrame({Pad(T::PadConnect, 0)});
  game->RunFrame({Pad(T::PadConnect, 2)});
  EXPECT_EQ(game->g.g_GamePadIndex, 2);
  game->RunFrame({Pad(T::PadDown, 0, PadButton::A)});
  EXPECT_EQ(game->g.g_KeyA, 0) << "pad 0 was replaced";
  game->RunFrame({Pad(T::PadDown, 2, PadButton::A)});
  EXPECT_EQ(game->g.g_KeyA, 1);
  game->RunFrame({Pad(T::PadDisconnect, 2)});
  EXPECT_EQ(game->g.g_GamePadIndex, 2) << "a lost pad changes nothing";
  game->RunFrame({Pad(T::PadDown, 0, PadButton::A)});
  EXPECT_EQ(game->g.g_KeyA, 0);
  // A pad plugged in again while the game runs is heard at once.
  game->RunFrame({Pad(T::PadConnect, 2), Pad(T::PadDown, 2, PadButton::Start)});
  EXPECT_EQ(game->g.g_KeyStart, 1);
  // Every plugging in and out is in the trace, in order.
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"pad pad=0 connected=1", "pad pad=2 connected=1",
                                      "pad pad=2 connected=0", "pad pad=2 connected=1"}));
}

TEST_F(MenuFlagsTest, AConnectedPadIsReadWithAFineDeadZoneAndThreshold) {
  game->RunFrame({Pad(T::PadConnect, 1)});
  EXPECT_DOUBLE_EQ(game->input().DeadZone(), 0.01);
  EXPECT_DOUBLE_EQ(game->input().ButtonThreshold(), 0.1);
  InputEvent stick = Pad(T::PadAxis, 1);
  stick.axis = PadAxis::LeftX;
  stick.value = 0.05;
  game->RunFrame({stick});
  EXPECT_DOUBLE_EQ(game->input().PadAxisValue(1, PadAxis::LeftX), 0.05);
}

TEST(MenuFlagsScenes, EveryMenuSceneHearsThePadsBeforeItsMenuFlagsAndThoseBeforeTheRest) {
  for (int scene : {SCENE_Flags, SCENE_MainMenu, SCENE_Credits, SCENE_Info, SCENE_PreGame,
                    SCENE_GameOver, SCENE_HighScore}) {
    SCOPED_TRACE(SceneName(scene));
    test::WholeGame game;
    game->firstScene = scene;
    game->Start(SCENE_Init);
    // The scene's own entities, in the order they step; those that outlive scenes came first.
    std::vector<std::string> order;
    for (const Entity* e : game->world.Entities())
      if (!e->persistent) order.push_back(e->KindName());
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "GamePadControl");
    EXPECT_EQ(order[1], "KeyPadControls");
  }
}

}  // namespace
}  // namespace nubo
