// The bat: launching by touch and by key, the first launch ending the hints, the two controls
// and the walls, the push out of the walls, carrying the ball, the death flight, the ends of
// the enlarge and fire bonuses, and the rules at the end of each picture's animation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "PlayField.h"
#include "TraceLog.h"
#include "core/Trace.h"
#include "gameplay/HintArea.h"

namespace nubo {
namespace {

using test::PlayField;

constexpr double kRestY = PlayField::kBatY - 10 - 6;

InputEvent Move(double x, double y) {
  InputEvent e;
  e.type = InputEvent::Type::PointerMove;
  e.x = x;
  e.y = y;
  return e;
}

InputEvent Up(double x, double y) {
  InputEvent e;
  e.type = InputEvent::Type::PointerUp;
  e.x = x;
  e.y = y;
  return e;
}

// A walled field, the bat at its start, a ball resting on it, waiting for the launch.
struct Serve : PlayField {
  explicit Serve(int state = STATE_SERVE) {
    Walls();
    bat = Bat();
    ball = BallAt(kBatX, kRestY, 0, 0);
    g().g_GameState = state;
  }
  Player* bat;
  Ball* ball;
};

bool OverlapsBlock(PlayField& f, const Entity& e) {
  return f.world().PlaceMeeting<Block>(e, e.x, e.y) != nullptr;
}

TEST(PlayerTest, ATouchInTheLaunchAreaSendsTheBallTowardIt) {
  struct Case {
    double x, y;
    bool launches;
  };
  const Case cases[] = {
      {320, 400, true}, {100, 400, true},  {600, 700, true},
      {20, 719, true},  {320, 65, true},   {320, 64, false},   // the pause button's strip
      {24, 24, false},  {320, 720, false}, {100, 800, false},  // the bottom band
  };
  for (int state : {STATE_SERVE, STATE_CAUGHT}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "state " << state << " at " << c.x << "," << c.y);
      Serve f(state);
      test::TraceLog trace(*f.game);
      f.Frames(1, {test::PointerDown(c.x, c.y)});
      const auto launches = trace.Events("launch");
      if (!c.launches) {
        EXPECT_EQ(f.g().g_GameState, state);
        EXPECT_TRUE(f.ball->AtRest());
        EXPECT_TRUE(launches.empty());
        continue;
      }
      const double a = std::atan2(kRestY - c.y, c.x - PlayField::kBatX) * 180 / std::numbers::pi;
      EXPECT_EQ(f.g().g_GameState, STATE_PLAY);
      EXPECT_NEAR(f.ball->bang, a, 1e-9);
      ASSERT_EQ(launches.size(), 1u);
      EXPECT_NE(launches[0].find("\"angle\":" + JsonNumber(f.ball->bang)), std::string::npos);
      // Away from the bat at the angle it was given, however shallow.
      f.Frames(5);
      EXPECT_NEAR(f.ball->bang, a, 1e-9);
      EXPECT_NEAR(f.ball->dx, std::cos(a * std::numbers::pi / 180) * 5, 1e-9);
      EXPECT_LT(f.ball->dy, 0);
    }
  }
}

TEST(PlayerTest, TheLaunchKeyThrowsAt60Or120OnlyWhileThePointerIsInTheLaunchArea) {
  std::set<double> angles;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Serve f;
    f.game->rng().Seed(seed);
    f.g().g_GameControllerType = 0;
    f.Frames(1, {Move(500, 800)});
    f.g().KEY_ATK = 1;
    f.Frames(1);
    EXPECT_EQ(f.g().g_GameState, STATE_SERVE) << "the pointer rests in the bottom band";
    f.Frames(1, {Move(500, 300)});
    EXPECT_EQ(f.g().g_GameState, STATE_PLAY);
    angles.insert(f.ball->bang);
  }
  EXPECT_EQ(angles, (std::set<double>{60, 120}));
}

TEST(PlayerTest, ALaunchEndsTheCaptureOnlyOnceItsTimeIsUp) {
  for (int timer : {0, -1, 1, 300}) {
    SCOPED_TRACE(timer);
    Serve f(STATE_CAUGHT);
    f.g().g_BonusBallCaptureActive = 1;
    f.g().g_BonusBallCaptureTimer = timer;
    f.Frames(1, {test::PointerDown(320, 300)});
    EXPECT_EQ(f.g().g_BonusBallCaptureActive, timer <= 0 ? 0 : 1);
  }
}

TEST(PlayerTest, ATouchBeforeTheServedBallIsThereLaunchesNothing) {
  PlayField f;
  f.Walls();
  f.Bat();
  f.g().g_GameState = STATE_SERVE;
  f.Frames(1, {test::PointerDown(320, 300)});
  EXPECT_EQ(f.g().g_GameState, STATE_SERVE) << "no play without a ball, so no life is lost";
  EXPECT_EQ(f.g().g_InGameTutorial, 0);
}

TEST(PlayerTest, TheFirstLaunchEndsTheHintsForGood) {
  Serve f;
  f.world().Create<ShowBallArea>(0, 0);
  f.world().Create<ShowLeftArea>(0, 0);
  f.world().Create<ShowRightArea>(0, 0);
  f.Frames(1, {test::PointerDown(320, 900)});
  EXPECT_EQ(f.world().Count<HintArea>(), 3) << "a touch that does not launch";
  f.Frames(1, {Up(320, 900)});
  f.Frames(1, {test::PointerDown(320, 300)});
  EXPECT_EQ(f.g().g_InGameTutorial, 1);
  EXPECT_EQ(f.world().Count<HintArea>(), 0);
}

TEST(PlayerTest, TheButtonsControlMovesFiveAFrameAndTriesLeftFirst) {
  struct Case {
    const char* what;
    bool key_left, key_right;
    double touch_x, touch_y;  // 0, 0: no touch
    double step;
    int touch_left, touch_right;
  };
  const Case cases[] = {
      {"left key", true, false, 0, 0, -5, 0, 0},
      {"right key", false, true, 0, 0, 5, 0, 0},
      {"left zone", false, false, 100, 900, -5, 1, 0},
      {"right zone", false, false, 320, 721, 5, 0, 1},
      {"left key against the right zone", true, false, 500, 900, -5, 0, 1},
      {"right key against the left zone", false, true, 100, 900, -5, 1, 0},
      {"a touch on the line above the band", false, false, 100, 720, 0, 0, 0},
      {"a touch in the launch area", false, false, 100, 400, 0, 0, 0},
      {"nothing", false, false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Serve f(STATE_PLAY);
    f.ball->y = 400;
    f.g().g_GameControllerType = 0;
    f.g().KEY_LEFT = c.key_left;
    f.g().KEY_RIGHT = c.key_right;
    std::vector<InputEvent> events;
    if (c.touch_x != 0) events.push_back(test::PointerDown(c.touch_x, c.touch_y));
    f.Frames(1, events);
    f.Frames(1);  // held
    EXPECT_EQ(f.bat->x, 320 + 2 * c.step);
    EXPECT_EQ(f.bat->dx, c.step);
    EXPECT_EQ(f.g().g_TouchLeft, c.touch_left);
    EXPECT_EQ(f.g().g_TouchRight, c.touch_right);
    const PlayerBody* hero = f.Hero();
    EXPECT_EQ(hero->sprite_index, f.game->Sprite(c.step ? "spr_PlayerRun" : "spr_PlayerStand"));
    if (c.step) {
      EXPECT_EQ(hero->image_xscale, c.step < 0 ? 1 : -1) << "faces its way";
    }
  }
}

TEST(PlayerTest, TheButtonsControlStopsTheBatAtTheWalls) {
  for (bool enlarged : {false, true}) {
    for (bool left : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << (left ? "left" : "right") << (enlarged ? " enlarged" : ""));
      Serve f(STATE_PLAY);
      f.ball->y = 400;
      f.g().g_GameControllerType = 0;
      if (enlarged) f.bat->image_index = 7;
      (left ? f.g().KEY_LEFT : f.g().KEY_RIGHT) = 1;
      for (int frame = 0; frame < 80; ++frame) {
        f.Frames(1);
        ASSERT_FALSE(OverlapsBlock(f, *f.bat)) << "frame " << frame;
      }
      const Box b = f.bat->Bounds();
      // Stopped within a step of the wall.
      EXPECT_LT(left ? b.left - 32 : 608 - b.right, 5);
      EXPECT_EQ(f.Hero()->sprite_index, f.game->Sprite("spr_PlayerStand"));
    }
  }
}

TEST(PlayerTest, TheSlideControlJumpsToTheDragButNeverIntoAWall) {
  Serve f(STATE_PLAY);
  f.ball->y = 400;
  const PlayerBody* hero = f.Hero();
  f.Frames(1);
  // A press beside the hero drags nothing.
  f.Frames(1, {test::PointerDown(200, 900)});
  f.Frames(1, {Move(150, 900)});
  EXPECT_EQ(f.bat->touched, 0);
  EXPECT_EQ(f.bat->x, 320);
  f.Frames(1, {Up(150, 900)});

  f.Frames(1, {test::PointerDown(320, 846)});
  EXPECT_EQ(f.bat->touched, 1);
  EXPECT_EQ(hero->touched, 1);
  EXPECT_EQ(hero->image_speed, 0) << "the pointer rests on the bat: the hero pauses";

  struct Step {
    double pointer, bat;
  };
  const Step steps[] = {
      {200, 200},  // a jump, in one frame
      {10, 200},   // beyond the wall: it stays, without creeping
      {75, 200},   // the bat would reach into the wall
      {81, 81},    // just clear of it
      {700, 81},   // beyond the right wall
      {559, 559}, {562, 559}, {559, 559},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.pointer);
    f.Frames(1, {Move(s.pointer, 846)});
    EXPECT_EQ(f.bat->x, s.bat);
    EXPECT_EQ(f.bat->x_prec, s.bat);
    f.Frames(10);
    EXPECT_EQ(f.bat->x, s.bat) << "held there";
    EXPECT_FALSE(OverlapsBlock(f, *f.bat));
  }
  EXPECT_EQ(f.bat->dx, 559) << "this frame's target";
  EXPECT_EQ(hero->sprite_index, f.game->Sprite("spr_PlayerRun"));
  EXPECT_EQ(hero->image_speed, 0) << "the pointer rests on the bat";

  f.Frames(1, {Up(559, 846)});
  EXPECT_EQ(f.bat->touched, 0);
  f.Frames(1, {Move(300, 846)});
  EXPECT_EQ(f.bat->x, 559) << "let go, the bat stays";
  EXPECT_EQ(hero->sprite_index, f.game->Sprite("spr_PlayerStand"));
}

TEST(PlayerTest, ABatInAWallIsPushedOutTowardTheMiddle) {
  struct Case {
    const char* what;
    double x;
    bool enlarged;
    int control;
    double out;
  };
  const Case cases[] = {
      {"left", 60, false, 0, 80},
      {"right", 600, false, 0, 560},
      {"growing beside the left wall, slide control", 80, true, 1, 105},
      {"growing beside the right wall, buttons", 560, true, 0, 535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Serve f(STATE_PLAY);
    f.ball->y = 400;
    f.g().g_GameControllerType = c.control;
    f.bat->x = f.bat->x_prec = c.x;
    if (c.enlarged) f.bat->image_index = 7;
    f.Frames(1);
    EXPECT_EQ(f.bat->x, c.out);
    f.Frames(5);
    EXPECT_EQ(f.bat->x, c.out) << "and stays out";
  }
}

TEST(PlayerTest, TheBatCarriesARestingBallAndNeverIntoAWall) {
  Serve f;
  f.g().g_GameControllerType = 0;
  f.g().KEY_LEFT = 1;
  f.Frames(10);
  EXPECT_EQ(f.bat->x, 270);
  EXPECT_EQ(f.ball->x, 270) << "serving: on the bat's middle";
  EXPECT_EQ(f.ball->y, kRestY);

  SetGameState(*f.game, STATE_CAUGHT);
  f.ball->bdifx = -55;  // caught at the very end of the bat
  f.Frames(10);
  EXPECT_EQ(f.bat->x, 220);
  EXPECT_EQ(f.ball->x, 165);
  // On to the wall: the ball is held out of it, and its place on the bat moves with it.
  f.Frames(60);
  EXPECT_EQ(f.bat->x, 80);
  EXPECT_FALSE(OverlapsBlock(f, *f.ball));
  EXPECT_EQ(f.ball->x, 40);
  EXPECT_EQ(f.ball->bdifx, -40);

  f.g().KEY_LEFT = 0;
  f.Frames(1, {test::PointerDown(20, 600)});
  ASSERT_EQ(f.g().g_GameState, STATE_PLAY);
  for (int frame = 0; frame < 60; ++frame) {
    f.Frames(1);
    ASSERT_FALSE(OverlapsBlock(f, *f.ball)) << "frame " << frame;
  }
}

TEST(PlayerTest, WhenTheBallIsLostTheBatFliesOffSpinning) {
  std::set<double> sides;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    Serve f(STATE_BALL_LOST);
    f.ball->Destroy();
    f.game->rng().Seed(seed);
    f.Frames(1);
    EXPECT_NEAR(f.bat->image_angle, 30, 1e-9) << "a turn each 12 frames";
    f.Frames(59);
    const double side = f.bat->x - 320, rise = 808 - f.bat->y;
    EXPECT_TRUE(side == 150 || side == -150) << side;
    EXPECT_GE(rise, 100);
    EXPECT_LE(rise, 200);
    EXPECT_EQ(rise, std::floor(rise));
    sides.insert(side);
    f.Frames(60);
    EXPECT_DOUBLE_EQ(f.bat->y, 808 - rise + 500);
    EXPECT_EQ(f.bat->x, 320 + side);

    f.bat->touched = 1;
    f.bat->ReturnToStart();
    f.Frames(1);
    EXPECT_EQ(f.bat->x, 320);
    EXPECT_EQ(f.bat->y, 808);
    EXPECT_EQ(f.bat->image_angle, 0) << "no tween turns it any more";
    EXPECT_EQ(f.bat->touched, 0);
    EXPECT_EQ(f.bat->x_prec, 320);
  }
  EXPECT_EQ(sides.size(), 2u);
}

TEST(PlayerTest, TheEnlargeAndFireBonusesEndWhenTheirTimersReachZero) {
  struct Case {
    const char* what;
    const char* picture;
    double frame;
    int enlarge_active, enlarge_timer, fire_active, fire_timer;
    bool normal_after;
  };
  const Case cases[] = {
      {"enlarged, time up", "spr_PlayerBat", 7, 1, 0, 0, 0, true},
      {"enlarged, time left", "spr_PlayerBat", 7, 1, 5, 0, 0, false},
      {"enlarged, already ended", "spr_PlayerBat", 7, 1, -1, 0, 0, false},
      {"firing, time up", "spr_PlayerBatFireMove", 2, 0, 0, 1, 0, true},
      {"still turning into the fire bat", "spr_PlayerBatFire", 2, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Serve f(STATE_PLAY);
    f.ball->y = 400;
    f.bat->ShowPicture(c.picture, 0);
    f.bat->image_index = c.frame;
    Globals& g = f.g();
    g.g_BonusEnlargeActive = c.enlarge_active;
    g.g_BonusEnlargeTimer = c.enlarge_timer;
    g.g_BonusFireActive = c.fire_active;
    g.g_BonusFireTimer = c.fire_timer;
    f.Frames(1);
    EXPECT_EQ(f.bat->sprite_index == f.game->Sprite("spr_PlayerBat") && f.bat->image_index == 0,
              c.normal_after);
    if (c.normal_after) {
      EXPECT_EQ(f.bat->image_speed, 0);
      EXPECT_FALSE(f.bat->Enlarged());
      EXPECT_EQ(g.g_BonusEnlargeActive, 0);
      EXPECT_EQ(g.g_BonusFireActive, 0);
      if (c.enlarge_active) {
        EXPECT_EQ(g.g_BonusEnlargeTimer, -1);
      }
    }
  }
}

// The enlarged bat asks for its collision box every frame; each growth frame's box is made once,
// or a long game with the enlarge bonus would pile up pictures until the memory runs out.
TEST(PlayerTest, EachGrowthFrameMakesItsCollisionBoxOnce) {
  Serve f(STATE_PLAY);
  f.ball->y = 400;
  std::set<SpriteId> masks;
  for (const int k : {7, 3, 7, 3}) {
    f.bat->image_index = k;
    for (int frame = 0; frame < 30; ++frame) {
      f.Frames(1);
      ASSERT_NE(f.bat->mask_index, kNoSprite);
      masks.insert(f.bat->mask_index);
    }
  }
  EXPECT_EQ(masks.size(), 2u);
}

TEST(PlayerTest, EachBatPictureEndsItsAnimationByItsOwnRule) {
  Serve f(STATE_PLAY);
  f.ball->y = 400;
  // The growth: 8 frames at 0.4 a frame, then it stays enlarged.
  f.bat->Animate(0.4);
  f.Frames(19);
  EXPECT_EQ(std::floor(f.bat->image_index), 7);
  f.Frames(30);
  EXPECT_EQ(f.bat->image_index, 7);
  EXPECT_TRUE(f.bat->Enlarged());
  EXPECT_DOUBLE_EQ(f.bat->Bounds().Width(), 140) << "it collides as wide as it is drawn";

  // The fire: 6 frames of transformation at 0.4, then the firing loop at 0.8 from frame 0.
  f.bat->ShowPicture("spr_PlayerBatFire", 0.4);
  f.Frames(14);
  EXPECT_EQ(f.g().g_BonusFireActive, 0);
  f.Frames(1);
  EXPECT_EQ(f.bat->sprite_index, f.game->Sprite("spr_PlayerBatFireMove"));
  EXPECT_EQ(f.bat->image_index, 0);
  EXPECT_EQ(f.g().g_BonusFireActive, 1);
  EXPECT_DOUBLE_EQ(f.bat->Bounds().Width(), 96);
  f.g().g_BonusFireTimer = 600;
  f.Frames(1);
  EXPECT_DOUBLE_EQ(f.bat->image_index, 0.8);
  // Each pass starts again at frame 0, so each reaches frame 4 exactly.
  for (int pass = 0; pass < 3; ++pass) {
    f.Frames(7);
    EXPECT_EQ(f.bat->image_index, 0) << "pass " << pass;
    f.Frames(1);
  }
}

// Whether anything is drawn in the columns of a side wall, outside the field's 32..608.
bool DrawnOverAWall(Graphics& gfx) {
  for (int y = 0; y < 960; y += 3)
    for (int x : {0, 8, 16, 24, 616, 624, 632, 639})
      if (gfx.ColourAt(x, y) != kBlack) return true;
  return false;
}

TEST(PlayerTest, TheDeathFlightPassesBehindTheSideWallsNeverOverThem) {
  // From either end of the field the flight leaves it on one side or the other: either way the
  // bat is cut at the wall's inner face, and inside the field it is still drawn.
  for (const double start : {96.0, 544.0}) {
    SCOPED_TRACE(start);
    test::PlayField f(/*draw=*/true);
    f.Bat(start, 808);
    f.g().g_GameState = STATE_BALL_LOST;
    bool seen = false;
    for (int frame = 0; frame < 90; ++frame) {
      f.Frames(1);
      Graphics& gfx = f.game->graphics();
      ASSERT_FALSE(DrawnOverAWall(gfx)) << "frame " << frame;
      if (frame == 1) {
        const int row = static_cast<int>(f.world().Find<Player>()->y);
        for (int x = 40; x < 600 && !seen; ++x) seen = gfx.ColourAt(x, row) != kBlack;
      }
    }
    EXPECT_TRUE(seen) << "still drawn inside the field";
  }
}

}  // namespace
}  // namespace nubo
