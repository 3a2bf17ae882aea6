// The hero: following the bat, the death from state 16 through 3 to 27 frame by frame, the drag
// started on it, the pedals of its base, the slide hint, and the gears it sets beside its base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayField.h"
#include "TraceLog.h"
#include "gameplay/PlayerBaseGear.h"
#include "text/Messages.h"

namespace nubo {
namespace {

using test::PlayField;

InputEvent Up(double x, double y) {
  InputEvent e;
  e.type = InputEvent::Type::PointerUp;
  e.x = x;
  e.y = y;
  return e;
}

TEST(PlayerBodyTest, TheHeroFollowsTheBat38BelowWhileThePlayerHasIt) {
  for (int state : {STATE_PLAY, STATE_SERVE, STATE_CAUGHT, STATE_DYING, STATE_IDLE}) {
    SCOPED_TRACE(state);
    PlayField f;
    f.Walls();
    Player* bat = f.Bat();
    f.g().g_GameState = state;
    f.Frames(1);
    PlayerBody* hero = f.Hero();
    const bool follows = state == STATE_PLAY || state == STATE_SERVE || state == STATE_CAUGHT;
    bat->x = bat->x_prec = 200;
    f.Frames(1);
    EXPECT_EQ(hero->x, follows ? 200 : 320);
    EXPECT_EQ(hero->y, follows ? 808 + 38 : 808);
    EXPECT_EQ(hero->orig_y, hero->y);
  }
}

TEST(PlayerBodyTest, TheDeathRunsFromTheLostBallToTheLifeLostFrameByFrame) {
  PlayField f;
  f.Walls();
  f.Bat();
  f.Frames(1);
  PlayerBody* hero = f.Hero();
  const double y0 = hero->y;
  test::TraceLog trace(*f.game);
  SetGameState(*f.game, STATE_BALL_LOST);

  f.Frames(1);
  EXPECT_EQ(f.g().g_GameState, STATE_DYING);
  EXPECT_TRUE(f.Playing("jin_DeathJingle"));
  EXPECT_EQ(hero->sprite_index, f.game->Sprite("spr_PlayerDeath"));
  EXPECT_DOUBLE_EQ(hero->image_index, 0.4) << "from frame 0, at 0.4 a frame";
  EXPECT_LT(hero->depth, f.world().Find<Player>()->depth) << "in front of everything";

  // Up 50 and grown to 1.2 over 0.7 seconds.
  f.Frames(40);
  EXPECT_GT(hero->y, y0 - 50);
  f.Frames(1);
  EXPECT_DOUBLE_EQ(hero->y, y0 - 50);
  EXPECT_DOUBLE_EQ(hero->image_xscale, 1.2);
  EXPECT_DOUBLE_EQ(hero->image_yscale, 1.2);
  // Then 1500 down over 2 seconds, slowly first.
  f.Frames(60);
  EXPECT_LT(hero->y, y0 - 50 + 100);
  f.Frames(59);
  EXPECT_EQ(f.g().g_GameState, STATE_DYING);
  f.Frames(1);
  EXPECT_DOUBLE_EQ(hero->y, y0 - 50 + 1500);
  EXPECT_EQ(f.g().g_GameState, STATE_LIFE_LOST);
  EXPECT_FALSE(f.game->tweens.Exists(hero->tween2)) << "its tweens are gone";

  const auto states = trace.Events("state");
  ASSERT_EQ(states.size(), 3u);
  EXPECT_NE(states[0].find("\"to\":16"), std::string::npos);
  EXPECT_NE(states[1].find("\"from\":16,\"to\":3"), std::string::npos);
  EXPECT_NE(states[2].find("\"from\":3,\"to\":27"), std::string::npos);

  hero->touched = 1;
  hero->StandAgain();
  EXPECT_EQ(hero->sprite_index, f.game->Sprite("spr_PlayerStand"));
  EXPECT_EQ(hero->image_index, 0);
  EXPECT_EQ(hero->image_xscale, 1);
  EXPECT_EQ(hero->image_yscale, 1);
  EXPECT_EQ(hero->depth, 0);
  EXPECT_EQ(hero->touched, 0);
}

TEST(PlayerBodyTest, WithTheSlideControlAPressOnTheHeroTakesHoldOfTheBat) {
  for (int control : {1, 0}) {
    SCOPED_TRACE(control);
    PlayField f;
    f.Walls();
    Player* bat = f.Bat();
    f.g().g_GameControllerType = control;
    f.Frames(1);
    f.Frames(1, {test::PointerDown(310, 830)});
    EXPECT_EQ(f.Hero()->touched, control);
    EXPECT_EQ(bat->touched, control);
    f.Frames(1, {Up(310, 830)});
    EXPECT_EQ(f.Hero()->touched, 0);
    EXPECT_EQ(bat->touched, 0);
  }
}

// Field pixels that differ between two frames' pictures in a box, every other pixel.
int Differences(Graphics& gfx, const std::vector<Colour>& before, int x1, int y1, int x2, int y2) {
  int n = 0, i = 0;
  for (int y = y1; y < y2; y += 2)
    for (int x = x1; x < x2; x += 2) n += gfx.ColourAt(x, y) != before[i++];
  return n;
}
std::vector<Colour> Pixels(Graphics& gfx, int x1, int y1, int x2, int y2) {
  std::vector<Colour> out;
  for (int y = y1; y < y2; y += 2)
    for (int x = x1; x < x2; x += 2) out.push_back(gfx.ColourAt(x, y));
  return out;
}

TEST(PlayerBodyTest, EachHalfOfTheBaseLightsUpWhileItsWayIsPressed) {
  PlayField f(/*draw=*/true);
  f.Bat();
  f.g().g_GameControllerType = 0;
  f.Frames(1);
  Graphics& gfx = f.game->graphics();
  // The halves, away from the hero in the middle: y 866..894 under its feet.
  const int top = 868, bottom = 892;
  const auto left = Pixels(gfx, 40, top, 280, bottom), right = Pixels(gfx, 360, top, 600, bottom);

  f.g().KEY_LEFT = 1;
  f.Frames(1);
  EXPECT_GT(Differences(gfx, left, 40, top, 280, bottom), 100);
  EXPECT_EQ(Differences(gfx, right, 360, top, 600, bottom), 0);
  f.g().KEY_LEFT = 0;
  f.Frames(1);
  EXPECT_EQ(Differences(gfx, left, 40, top, 280, bottom), 0);

  f.Frames(1, {test::PointerDown(500, 900)});  // the right zone of the bottom band
  EXPECT_EQ(f.g().g_TouchRight, 1);
  EXPECT_EQ(Differences(gfx, left, 40, top, 280, bottom), 0);
  EXPECT_GT(Differences(gfx, right, 360, top, 600, bottom), 100);
}

TEST(PlayerBodyTest, TheSlideHintFlashesOverTheHeroUntilTheFirstLaunch) {
  struct Case {
    int control, tutorial;
    bool shown;
  };
  for (const Case& c : {Case{1, 0, true}, Case{0, 0, false}, Case{1, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "control " << c.control << " tutorial " << c.tutorial);
    PlayField f(/*draw=*/true);
    GameTutorialInitMessages(*f.game);
    f.Bat();
    f.g().g_GameControllerType = c.control;
    f.g().g_InGameTutorial = c.tutorial;
    f.Frames(1);
    PlayerBody* hero = f.Hero();
    Graphics& gfx = f.game->graphics();

    // The message, centred at (320, 740), white.
    int white = 0;
    for (int y = 726; y < 756; y += 2)
      for (int x = 100; x < 540; x += 2) white += gfx.ColourAt(x, y) == kWhite;
    EXPECT_EQ(white > 50, c.shown) << white;

    // The flash lays white at half opacity over the hero's box, under the hero's own picture:
    // while it is on, nothing of the empty field shows black there. It turns every 7 frames.
    const Box b = hero->Bounds();
    auto black = [&] {
      int n = 0;
      for (int y = int(b.top) + 1; y < int(b.bottom) - 1; y += 2)
        for (int x = int(b.left) + 1; x < int(b.right) - 1; x += 2)
          n += gfx.ColourAt(x, y) == kBlack;
      return n;
    };
    f.Frames(5);
    EXPECT_EQ(hero->tuto_flash_alpha, 0);
    EXPECT_GT(black(), 100);
    f.Frames(1);
    EXPECT_EQ(hero->tuto_flash_alpha, c.shown ? 0.5 : 0);
    EXPECT_EQ(black() == 0, c.shown);
    f.Frames(6);
    EXPECT_EQ(hero->tuto_flash_alpha, c.shown ? 0.5 : 0);
    f.Frames(1);
    EXPECT_EQ(hero->tuto_flash_alpha, 0);
    EXPECT_GT(black(), 100);

    // The finger points at the hero from below.
    int finger = 0;
    for (int y = hero->y + 66; y < hero->y + 110; y += 2)
      for (int x = hero->x - 20; x < hero->x + 30; x += 2) finger += gfx.ColourAt(x, y) != kBlack;
    EXPECT_EQ(finger > 50, c.shown) << finger;
  }
}

TEST(PlayerBodyTest, TheHeroSetsTwoGearsBesideItsBaseThatTurnWhileTheWallScrolls) {
  PlayField f;
  f.Bat();
  const auto gears = f.world().All<PlayerBaseGear>();
  ASSERT_EQ(gears.size(), 2u);
  // At the hero's y when it was made (the bat's) + the standing picture's height - 16.
  EXPECT_EQ(gears[0]->x, 30 + 32);
  EXPECT_EQ(gears[0]->image_xscale, -1) << "mirrored";
  EXPECT_EQ(gears[1]->x, 610 - 32);
  EXPECT_EQ(gears[1]->image_xscale, 1);
  for (const PlayerBaseGear* gear : gears) EXPECT_EQ(gear->y, 808 + 64 - 16);

  f.Frames(10);
  EXPECT_EQ(gears[0]->image_index, 0) << "still while nothing scrolls";
  f.g().g_GearsTurning = 1;
  f.Frames(10);
  EXPECT_NEAR(gears[0]->image_index, 2, 1e-9) << "0.2 frames a frame";
  EXPECT_NEAR(gears[1]->image_index, 2, 1e-9);
  f.g().g_GearsTurning = 0;
  f.Frames(10);
  EXPECT_NEAR(gears[1]->image_index, 2, 1e-9);
}

}  // namespace
}  // namespace nubo
