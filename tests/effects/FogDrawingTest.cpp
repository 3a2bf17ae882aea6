// The fog over autoplayed play in both control types, drawn only where each frame changed and
// checked against the frame drawn whole, pixel for pixel: a bank fading in over the wall and
// under the ball and the bat while it drifts, fading out, and the next bank setting off from an
// edge. And where the fog stands in the draw list: over the backdrop and the wall, under all
// that the player follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DrawingCheck.h"
#include "core/GameState.h"
#include "effects/BGFogEffect.h"
#include "gameplay/Ball.h"
#include "gameplay/Bonus.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerBatFireBullet.h"
#include "gameplay/PlayerBody.h"
#include "gameplay/PlayerSafe.h"
#include "gameplay/Wall.h"
#include "opponents/BrickRobot.h"

namespace nubo {
namespace {

using test::CheckedPlay;

// Ties in depth keep the order things were made in, so the followed things are made before the
// fog (a tie would put the fog over them) and a brick after it (a tie would put it over the fog),
// as when a line comes in under a fog already there.
TEST(FogDrawingTest, TheFogIsDrawnOverTheBackdropAndTheWallAndUnderAllThePlayerFollows) {
  test::WholeGame game;
  game->Start(SCENE_EndlessGame);
  game.Frames(120);
  World& world = game->world;
  const Player* bat = world.Find<Player>();
  ASSERT_NE(bat, nullptr);
  ASSERT_TRUE(world.Exists<Ball>() && world.Exists<PlayerBody>());
  world.Create<Bonus>(bat->x, 600, BonusFire);
  world.Create<PlayerBatFireBullet>(bat->x, 700);
  ASSERT_NE(ThrowBrick(*game, 320, 100, 320, 400, 1, false), nullptr);
  ASSERT_NE(GameCreatePlayerSafe(*game), nullptr);
  world.Create<BGFogEffect>(0, 0);
  ASSERT_NE(GameNuboChooseBrick(*game, 1, 96, 560), nullptr);

  std::vector<std::string> drawn;
  world.RunDraw({}, [&](const char* who) { drawn.emplace_back(who); });
  // Where each kind's drawings stand in the list: the first and the last; -1 when none.
  const auto first = [&](const std::string& kind) {
    const auto it = std::find(drawn.begin(), drawn.end(), kind);
    return it == drawn.end() ? -1L : static_cast<long>(it - drawn.begin());
  };
  const auto last = [&](const std::string& kind) {
    const auto it = std::find(drawn.rbegin(), drawn.rend(), kind);
    return it == drawn.rend() ? -1L : static_cast<long>(drawn.rend() - it - 1);
  };
  const long fog = first("BGFogEffect");
  ASSERT_GE(fog, 0);
  ASSERT_EQ(last("BGFogEffect"), fog);
  for (const char* under : {"BGController", "Brick"}) {
    ASSERT_GE(first(under), 0) << under;
    EXPECT_LT(last(under), fog) << under << " must draw under the fog";
  }
  for (const char* over : {"Ball", "Player", "PlayerBody", "Bonus", "PlayerBatFireBullet",
                           "BrickRobot", "PlayerSafe"}) {
    ASSERT_GE(first(over), 0) << over;
    EXPECT_GT(first(over), fog) << over << " must draw over the fog";
  }
}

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
