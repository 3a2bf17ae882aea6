// The pause over autoplayed play in both control types, drawn only where each frame changed and
// checked against the frame drawn whole, pixel for pixel: the frame buffer coming on for the
// pause sequence's frames, the field taken as a picture, the pause screen standing over it, and
// play again after it, twice.
#include <gtest/gtest.h>

#include "DrawingCheck.h"
#include "core/GameState.h"

namespace nubo {
namespace {

using test::CheckedPlay;

InputEvent Of(InputEvent::Type type) {
  InputEvent e;
  e.type = type;
  return e;
}

TEST(PauseDrawingTest, ThePauseScreenOverItsPictureOfTheFieldIsDrawnRightGoingInAndOut) {
  for (int control : {CheckedPlay::kButtons, CheckedPlay::kSlide}) {
    SCOPED_TRACE(CheckedPlay::ControlName(control));
    CheckedPlay play(control, 1);
    Globals& g = play.game->g;
    ASSERT_TRUE(play.InPlay());
    for (int pause = 0; pause < 2; ++pause) {
      ASSERT_TRUE(play.Frames(pause == 0 ? 120 : 480));
      // The window loses the keyboard: paused as by the pause button, the autoplayer waits a
      // moment and presses resume.
      ASSERT_TRUE(play.Frames(1, {Of(InputEvent::Type::FocusLost)}));
      ASSERT_TRUE(play.Until([&] { return g.g_GameState == STATE_PAUSED; }, 30, "paused"));
      EXPECT_NE(g.g_PauseBG, kNoSprite) << "the pause screen shows its picture of the field";
      ASSERT_TRUE(play.Frames(1, {Of(InputEvent::Type::FocusGained)}));
      ASSERT_TRUE(play.InPlay("resumed"));
    }
    ASSERT_TRUE(play.Frames(120));
    EXPECT_GT(play.partial, play.drawn / 2) << "most frames drawn only in part, and checked";
  }
}

}  // namespace
}  // namespace nubo
