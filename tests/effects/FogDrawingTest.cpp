// The fog over autoplayed play in both control types, drawn only where each frame changed and
// checked against the frame drawn whole, pixel for pixel: a bank fading in over the wall, the
// ball and the bat while it drifts, fading out, and the next bank setting off from an edge.
#include <gtest/gtest.h>

#include "DrawingCheck.h"
#include "core/GameState.h"
#include "effects/BGFogEffect.h"

namespace nubo {
namespace {

using test::CheckedPlay;

TEST(FogDrawingTest, ABankFadingInAndOutAndTheNextAreDrawnRightWhereTheyChange) {
  for (int control : {CheckedPlay::kButtons, CheckedPlay::kSlide}) {
    SCOPED_TRACE(CheckedPlay::ControlName(control));
    CheckedPlay play(control, 3);
    Globals& g = play.game->g;
    World& world = play.game->world;
    ASSERT_TRUE(play.InPlay());
    // Past the 90th line the controller brings the fog; its first wait is cut short.
    g.g_LineCounter = 100;
    ASSERT_TRUE(play.Until([&] { return world.Exists<BGFogEffect>(); }, 60, "the fog"));
    BGFogEffect* fog = world.Find<BGFogEffect>();
    fog->change_intensity_delay = 0;
    // Fading in; the rest of its fade in and most of its fade out skipped.
    ASSERT_TRUE(play.Frames(300));
    ASSERT_EQ(fog->change_intensity, 1);
    fog->image_alpha = 0.95;
    ASSERT_TRUE(play.Until([&] { return fog->change_intensity == 2; }, 100, "faded in"));
    ASSERT_TRUE(play.Frames(60));
    fog->image_alpha = 0.1;
    // Gone, and the next bank from an edge, fading in.
    ASSERT_TRUE(play.Until([&] { return fog->change_intensity == 0; }, 100, "faded out"));
    ASSERT_TRUE(play.Until([&] { return fog->change_intensity == 1; }, 100, "the next bank"));
    ASSERT_TRUE(play.Frames(200));
    EXPECT_GT(play.partial, play.drawn / 2) << "most frames drawn only in part, and checked";
  }
}

}  // namespace
}  // namespace nubo
