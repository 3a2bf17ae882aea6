// The play mapper: keys and the current pad become the play flags, only while the bat is
// under the player's control.
#include <gtest/gtest.h>

#include "WholeGame.h"
#include "app/GameInit.h"
#include "controls/Draw_buttons.h"
#include "controls/GamePadControl.h"
#include "core/Startup.h"
#include "text/MessageBox.h"

namespace nubo {
namespace {

// Sends key and pad events through whole frames and reads the KEY_ flags that Draw_buttons leaves
// in the globals. The flags follow the input in STATE_PLAY and STATE_SERVE; in STATE_DYING or
// under an open message box they keep their last values. SetUp puts the game into STATE_PLAY after
// GameInit, so that the tests begin with the flags being updated.
class MapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInit(*game);
    game->world.Create<GamePadControl>(0, 0);
    game->world.Create<Draw_buttons>(0, 0);
    game->g.g_GameState = STATE_PLAY;
  }
  static InputEvent Ev(InputEvent::Type t, int pad = 0, PadButton b = PadButton::A) {
    InputEvent e;
    e.type = t;
    e.device = pad;
    e.button = b;
    return e;
  }
  test::WholeGame game{false, std::make_unique<test::NoScenes>()};
};

TEST_F(MapperTest, LeftAndRightTogetherGiveNeither) {
  game->RunFrame({test::KeyDown(Key::Left)});
  EXPECT_EQ(game->g.KEY_LEFT, 1);
  // Left was never released, so both keys are held in this frame.
  game->RunFrame({test::KeyDown(Key::Right)});
  EXPECT_EQ(game->g.KEY_LEFT, 0);
  EXPECT_EQ(game->g.KEY_RIGHT, 0);
}

TEST_F(MapperTest, LaunchAndPauseAreTrueOnlyInTheFrameOfThePress) {
  game->RunFrame({test::KeyDown(Key::Space), test::KeyDown(Key::P)});
  EXPECT_EQ(game->g.KEY_ATK, 1);
  EXPECT_EQ(game->g.KEY_PAUSE, 1);
  // No KeyUp was sent: the keys are still down, and the flags fall because the press is over.
  game->RunFrame();
  EXPECT_EQ(game->g.KEY_ATK, 0);
  EXPECT_EQ(game->g.KEY_PAUSE, 0);
}

TEST_F(MapperTest, FlagsHoldTheirValuesOutsidePlayAndWhileAMessageBoxIsOpen) {
  game->RunFrame({test::KeyDown(Key::Left)});
  game->g.g_MessageBoxTextIndex = 1;
  game->world.Create<MessageBox>(0, 0);
  InputEvent up;
  up.type = InputEvent::Type::KeyUp;
  up.key = Key::Left;
  // The release arrives while the box is open, so KEY_LEFT stays 1 with the key already up. It
  // drops to 0 only in the STATE_SERVE frame below, which reads the keys as they are then.
  game->RunFrame({up});
  EXPECT_EQ(game->g.KEY_LEFT, 1);
  MessageBoxDestroy(*game);
  game->g.g_MessageBoxTextIndex = 0;
  game->g.g_GameState = STATE_DYING;
  game->RunFrame();
  EXPECT_EQ(game->g.KEY_LEFT, 1);
  game->g.g_GameState = STATE_SERVE;
  game->RunFrame();
  EXPECT_EQ(game->g.KEY_LEFT, 0);
}

TEST_F(MapperTest, TheMostRecentlyConnectedPadIsTheOneRead) {
  using T = InputEvent::Type;
  // Both pads connect in the same frame, and the later event decides: pad 1 is read.
  game->RunFrame({Ev(T::PadConnect, 0), Ev(T::PadConnect, 1)});
  EXPECT_EQ(game->g.g_GamePadIndex, 1);
  game->RunFrame({Ev(T::PadDown, 0, PadButton::DpLeft)});
  EXPECT_EQ(game->g.KEY_LEFT, 0) << "pad 0 is no longer read";
  game->RunFrame({Ev(T::PadDown, 1, PadButton::DpRight), Ev(T::PadDown, 1, PadButton::A)});
  EXPECT_EQ(game->g.KEY_RIGHT, 1);
  EXPECT_EQ(game->g.KEY_ATK, 1);
  game->RunFrame({Ev(T::PadDisconnect, 1)});
  EXPECT_EQ(game->g.g_GamePadIndex, 1) << "losing a pad changes nothing";
}

}  // namespace
}  // namespace nubo
