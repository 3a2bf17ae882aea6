// The ball: the bat's bounce by where it touched, the capture, Blocks, the two brick probes, the
// fireball, the spinner's hold, the loss line, the fall of a lost ball, leaving the scene, the
// speed change; and the genre's traps: stepping through things at top speed, a ball aimed at a
// seam or into a corner, and a spinner throwing the ball level.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "PlayField.h"

namespace nubo {
namespace {

using test::PlayField;

double Rad(double degrees) {
  return degrees * std::numbers::pi / 180;
}

bool OverlapsAny(PlayField& f, const Ball& b) {
  return f.world().PlaceMeeting<Brick>(b, b.x, b.y) || f.world().PlaceMeeting<Block>(b, b.x, b.y);
}

// Falling straight down, 2 units above the bat's top edge.
Ball* DropOnBat(PlayField& f, const Player& bat, double offset) {
  return f.BallAt(bat.x + offset, bat.y - 12 - 8 - 2, 0, 5);
}

TEST(BallTest, TheBatSendsTheBallOffByWhereItTouched) {
  struct Case {
    double offset;
    bool enlarged;
    double bang;
  };
  const Case cases[] = {
      {0, false, 90},
      {20, false, 60},
      {40, false, 30},
      {55, false, 30},
      {-20, false, 120},
      {-40, false, 150},
      {-55, false, 150},
      {0.5, false, 90},
      {-0.5, false, 91.5},  // rounded down, so the left side is a step steeper
      {40, true, 49.5},
      {-40, true, 132},
      // Beyond the normal bat's ends: only the enlarged bat's own width reaches these.
      {75, true, 30},
      {-75, true, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << (c.enlarged ? " enlarged" : ""));
    PlayField f;
    f.Walls();
    Player* bat = f.Bat();
    if (c.enlarged) bat->image_index = 7;
    Ball* ball = DropOnBat(f, *bat, c.offset);
    f.Frames(1);
    EXPECT_DOUBLE_EQ(ball->bang, c.bang);
    EXPECT_NEAR(ball->dx, std::cos(Rad(c.bang)) * 5, 1e-9);
    EXPECT_NEAR(ball->dy, -std::sin(Rad(c.bang)) * 5, 1e-9);
    EXPECT_TRUE(f.Playing("snd_PlayerHitBall"));
    EXPECT_EQ(f.g().g_GameState, STATE_PLAY);
  }
}

TEST(BallTest, UnderTheCaptureBonusTheBatKeepsTheBallWhereItLanded) {
  struct Case {
    double offset;
    bool enlarged;
    double bang;
  };
  for (const Case& c : {Case{30, false, 45}, Case{-40, true, 132}}) {
    PlayField f;
    f.Walls();
    Player* bat = f.Bat();
    if (c.enlarged) bat->image_index = 7;
    f.g().g_BonusBallCaptureActive = 1;
    Ball* ball = DropOnBat(f, *bat, c.offset);
    f.Frames(1);
    EXPECT_EQ(f.g().g_GameState, STATE_CAUGHT);
    EXPECT_DOUBLE_EQ(ball->bdifx, c.offset) << "neither scaled nor clamped";
    EXPECT_TRUE(ball->AtRest());
    EXPECT_DOUBLE_EQ(ball->y, bat->y - 10 - 6);
    EXPECT_DOUBLE_EQ(ball->bang, c.bang) << "the angle the bounce would have had";
    EXPECT_FALSE(f.Playing("snd_PlayerHitBall"));
  }
}

TEST(BallTest, BlocksTurnTheBallBackWithASound) {
  struct Case {
    const char* what;
    double x, y, dx, dy;
    bool turns_dx;
  };
  const Case cases[] = {
      {"top wall", 320, 48, 1, -5, false},
      {"left wall", 48, 400, -5, -1, true},
      {"right wall", 592, 400, 5, 1, true},
      {"a floor below", 320, 850, 1, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayField f;
    f.Walls();
    f.AddBlock(32, 872, 18, 0.5);
    Ball* ball = f.BallAt(c.x, c.y, c.dx, c.dy);
    int frames = 0;
    while ((c.turns_dx ? ball->dx == c.dx : ball->dy == c.dy) && frames < 20) {
      f.Frames(1);
      ++frames;
      ASSERT_FALSE(OverlapsAny(f, *ball)) << "frame " << frames;
    }
    EXPECT_EQ(ball->dx, c.turns_dx ? -c.dx : c.dx);
    EXPECT_EQ(ball->dy, c.turns_dx ? c.dy : -c.dy);
    EXPECT_TRUE(f.Playing("snd_PlayerHitBall"));
  }
  PlayField quiet;
  quiet.Walls();
  quiet.g().g_SFXOnOff = 0;
  Ball* ball = quiet.BallAt(320, 48, 1, -5);
  quiet.Frames(5);
  EXPECT_GT(ball->dy, 0);
  EXPECT_FALSE(quiet.Playing("snd_PlayerHitBall")) << "sounds off";
}

TEST(BallTest, EachProbeReversesItsOwnComponentAndHitsItsBrick) {
  struct Spot {
    double x, y;
  };
  struct Case {
    const char* what;
    std::vector<Spot> bricks;
    double x, y, dx, dy;
    bool turns_dx, turns_dy;
  };
  const Case cases[] = {
      {"beside: horizontal probe", {{320, 200}}, 277, 205, 4, -3, true, false},
      {"under: vertical probe", {{320, 200}}, 330, 227, 3, -4, false, true},
      {"into the corner of two bricks", {{256, 232}, {320, 200}}, 297, 225, -3, -3, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayField f;
    f.Walls();
    for (const Spot& s : c.bricks) f.BrickAt(1, s.x, s.y);
    Ball* ball = f.BallAt(c.x, c.y, c.dx, c.dy);
    f.Frames(1);
    EXPECT_EQ(ball->dx, c.turns_dx ? -c.dx : c.dx);
    EXPECT_EQ(ball->dy, c.turns_dy ? -c.dy : c.dy);
    EXPECT_EQ(f.world().Count<Brick>(), 0) << "every brick found took its hit";
    EXPECT_EQ(f.g().g_Score, 100 * static_cast<long long>(c.bricks.size()));
    EXPECT_DOUBLE_EQ(ball->x, c.x + ball->dx) << "moved by this frame's components";
    EXPECT_DOUBLE_EQ(ball->y, c.y + ball->dy);
  }
}

TEST(BallTest, AFireballGoesThroughSoftBricksBouncesOffHardOnesAndIsStillCaught) {
  struct Case {
    const char* what;
    int code;
    bool bounces, destroyed;
  };
  const Case cases[] = {
      {"plain", 3, false, true},
      {"bomb", BRICK_BOMB, false, true},
      {"electric", BRICK_ELECTRIC, false, true},
      {"silver", BRICK_SILVER, true, false},
      {"gold", BRICK_GOLD, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayField f;
    f.Walls();
    f.g().g_BonusBallFireBallActive = 1;
    f.g().g_BonusBallFireBallTimer = 600;
    const Handle brick = f.BrickAt(c.code, 320, 200)->Self();
    Ball* ball = f.BallAt(320, 225, 0, -5);
    f.Frames(1);
    EXPECT_EQ(ball->dy, c.bounces ? 5 : -5);
    EXPECT_EQ(f.world().Get(brick) == nullptr, c.destroyed);
    EXPECT_EQ(ball->dx, 0);
  }
  PlayField f;
  f.Walls();
  f.g().g_BonusBallFireBallActive = 1;
  f.g().g_BonusBallFireBallTimer = 600;
  Brick* spinner = f.BrickAt(BRICK_SPINNER, 320, 200);
  Ball* ball = f.BallAt(320, 225, 0, -5);
  f.Frames(1);
  EXPECT_TRUE(ball->HeldBySpinner());
  EXPECT_TRUE(spinner->Alive());

  // Its time up, the next frame of play puts the fireball out.
  f.g().g_BonusBallFireBallTimer = 0;
  f.Frames(1);
  EXPECT_EQ(f.g().g_BonusBallFireBallActive, 0);
}

TEST(BallTest, ASpinnerHoldsTheBallForSixtyFramesThenThrowsItItsWayAndBreaks) {
  // The spinner's animation position when it catches, the angle it points at, the throw. A throw
  // closer than 10 degrees to level leaves 10 degrees from level on the side it leans to.
  struct Case {
    double position, points, thrown;
  };
  const Case cases[] = {
      {0, 90, 90},   {1, 135, 135}, {2.5, 202.5, 202.5}, {3.2, 234, 234},     {7.9, 85.5, 85.5},
      {2, 180, 190}, {6, 0, 10},    {1.9, 175.5, 170},   {5.95, 357.75, 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position);
    PlayField f;
    f.Walls();
    Brick* spinner = f.BrickAt(BRICK_SPINNER, 320, 200);
    spinner->image_index = c.position;
    Ball* ball = f.BallAt(320, 225, 0, -5);
    f.g().g_BallSpeed = 6;
    f.Frames(1);
    ASSERT_TRUE(ball->HeldBySpinner());
    EXPECT_EQ(spinner->image_speed, 0) << "the spinner stops turning";
    EXPECT_NEAR(ball->ball_captured_by_spinner_angle, c.points, 1e-9);
    for (int frame = 1; frame < 60; ++frame) {
      f.Frames(1);
      ASSERT_TRUE(ball->HeldBySpinner()) << "frame " << frame;
      ASSERT_EQ(ball->x, 320);
      ASSERT_EQ(ball->y, 200);
    }
    EXPECT_TRUE(spinner->Alive());
    EXPECT_EQ(f.g().g_Score, 0);
    const Handle held = spinner->Self();
    f.Frames(1);
    EXPECT_FALSE(ball->HeldBySpinner());
    EXPECT_EQ(f.world().Get(held), nullptr);
    EXPECT_EQ(f.g().g_Score, 100);
    EXPECT_NEAR(ball->bang, c.thrown, 1e-9);
    EXPECT_NEAR(ball->dx, std::cos(Rad(c.thrown)) * 6, 1e-9) << "at g_BallSpeed";
    EXPECT_NEAR(ball->dy, -std::sin(Rad(c.thrown)) * 6, 1e-9);
    EXPECT_EQ(ball->x, 320) << "it does not move in the frame it is let go";
  }
}

TEST(BallTest, ABallHeldByASpinnerThatBreaksMeanwhileIsStillLetGo) {
  PlayField f;
  f.Walls();
  Brick* spinner = f.BrickAt(BRICK_SPINNER, 320, 200);
  spinner->image_index = 0;
  Ball* ball = f.BallAt(320, 225, 0, -5);
  f.Frames(10);
  ASSERT_TRUE(ball->HeldBySpinner());
  spinner->DestroyBy("bomb");
  f.Frames(50);
  EXPECT_TRUE(ball->HeldBySpinner()) << "the hold runs its time";
  f.Frames(1);
  EXPECT_FALSE(ball->HeldBySpinner());
  EXPECT_NEAR(ball->dy, -5, 1e-9);
  EXPECT_EQ(f.g().g_Score, 100) << "the spinner scored once, when it broke";
}

TEST(BallTest, OnlyTheLastBallPastTheLossLineLosesTheLife) {
  PlayField f;
  f.Walls();
  f.Bat();
  f.Frames(1);  // the hero takes its place below the bat
  const PlayerBody* hero = f.Hero();
  // The loss line: the ball's y + its height (20) beyond the hero's y + 32 + 64.
  const double line = hero->y + 32 + 64 - 20;
  const Handle low = f.BallAt(200, line - 1, 0, 3)->Self();
  f.BallAt(200, 300, 0, 0);
  f.BallAt(400, 300, 0, 0);
  f.Frames(1);
  EXPECT_EQ(f.g().g_GameState, STATE_PLAY) << "still above the line";
  f.Frames(1);
  EXPECT_EQ(f.g().g_GameState, STATE_PLAY) << "two more balls in play";
  f.Frames(30);
  EXPECT_EQ(f.world().Get(low), nullptr) << "it fell out of the scene";
  EXPECT_EQ(f.world().Count<Ball>(), 2);

  f.world().Find<Ball>()->Destroy();
  Ball* last = f.world().Find<Ball>();
  last->y = line + 0.5;
  f.Frames(1);
  EXPECT_EQ(f.g().g_GameState, STATE_BALL_LOST);
}

TEST(BallTest, ALostBallFallsThroughEverythingAndLeavesTheScene) {
  for (int state : {STATE_DYING, STATE_BALL_LOST}) {
    SCOPED_TRACE(state);
    PlayField f;
    f.Walls();
    Brick* gold = f.BrickAt(BRICK_GOLD, 320, 600);
    f.g().g_GameState = state;
    const Handle ball = f.BallAt(320, 500, 0, 10)->Self();
    f.game->audio().Play(f.game->Sound("snd_BonusFireBall"), 0, true);
    for (int frame = 1; frame <= 30; ++frame) {
      f.game->RunFrame();
      const Ball* falling = f.world().Get<Ball>(ball);
      if (!falling) break;
      ASSERT_DOUBLE_EQ(falling->y, 500 + 10 * frame) << "never turned";
    }
    EXPECT_EQ(gold->shine, 0) << "the gold brick was never hit";
    EXPECT_TRUE(f.Playing("snd_BonusFireBall"));
    f.Frames(20);
    EXPECT_EQ(f.world().Get(ball), nullptr) << "gone below the scene";
    EXPECT_FALSE(f.Playing("snd_BonusFireBall"));
  }
}

TEST(BallTest, ABallLeavesTheSceneOnlyWhenItIsWhollyOutside) {
  PlayField f;
  Ball* ball = f.BallAt(320, 960 + 7, 0, 0);  // its box still reaches 1 into the field
  f.Frames(1);
  EXPECT_TRUE(ball->Alive());
  ball->y = 960 + 8;
  const Handle h = ball->Self();
  f.Frames(1);
  EXPECT_EQ(f.world().Get(h), nullptr);
}

TEST(BallTest, ASpeedChangeKeepsEveryBallsDirection) {
  struct Case {
    double bang, dx, dy;  // moving as dx, dy say, whatever bang says
  };
  const Case cases[] = {
      {45, -1, -1},  // up and left after a side wall
      {45, 1, -1},   {45, 1, 1},  {45, -1, 1},
      {120, -1, -1}, {120, 1, 1}, {90, 0, -1},  // straight up: dx is 0 and stays as good as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bang << " " << c.dx << " " << c.dy);
    PlayField f;
    const double h = std::abs(std::cos(Rad(c.bang))), v = std::abs(std::sin(Rad(c.bang)));
    Ball* ball = f.BallAt(320, 400, c.dx * h * 5, c.dy * v * 5);
    ball->bang = c.bang;
    f.g().g_BallSpeed = 6;
    GameBallChangeSpeed(*f.game);
    EXPECT_NEAR(ball->dx, c.dx * h * 6, 1e-9);
    EXPECT_NEAR(ball->dy, c.dy * v * 6, 1e-9);
    EXPECT_EQ(ball->bang, c.bang);
    EXPECT_EQ(ball->bspd, 6);
  }
  // A ball resting on the bat, or in a spinner, is not set moving; it leaves at the new speed.
  PlayField f;
  Ball* resting = f.BallAt(320, 792, 0, 0);
  f.g().g_BallSpeed = 7;
  GameBallChangeSpeed(*f.game);
  EXPECT_TRUE(resting->AtRest());
  EXPECT_EQ(resting->bspd, 7);
}

// --- The genre's traps -------------------------------------------------------------------------

TEST(BallTrapTest, AtTopSpeedTheBallStepsThroughNoBrick) {
  // A full row of gold: whatever the angle and the start, the ball never gets into the row,
  // let alone past it.
  {
    PlayField f;
    f.Walls();
    for (int c = 0; c < 9; ++c) f.BrickAt(BRICK_GOLD, 64 + 64 * c, 200);
    for (double angle = 25; angle <= 155; angle += 10) {
      for (double x0 = 60; x0 <= 580; x0 += 40) {
        Ball* ball = f.BallAt(x0, 320, std::cos(Rad(angle)) * 14, -std::sin(Rad(angle)) * 14);
        bool back = false;
        for (int frame = 0; frame < 30 && !back; ++frame) {
          f.Frames(1);
          ASSERT_FALSE(OverlapsAny(f, *ball)) << angle << "deg from " << x0 << ", frame " << frame;
          ASSERT_GE(ball->y - 8, 216) << angle << "deg from " << x0;
          back = ball->dy > 0;
        }
        EXPECT_TRUE(back) << angle << "deg from " << x0;
        ball->Destroy();
      }
    }
  }
  // One gold brick, met anywhere along its bottom edge, its corners included: the ball may cut
  // a corner for one frame, never more, and it never comes out above.
  PlayField f;
  f.Walls();
  f.BrickAt(BRICK_GOLD, 320, 200);
  for (double angle = 25; angle <= 155; angle += 5) {
    for (double at = -39; at <= 39; at += 3) {
      const double dx = std::cos(Rad(angle)) * 14, dy = -std::sin(Rad(angle)) * 14;
      // Five steps before its top would meet the brick's bottom `at` from the brick's middle.
      Ball* ball = f.BallAt(320 + at - 5 * dx, 224 - 5 * dy, dx, dy);
      int inside = 0;
      bool back = false;
      for (int frame = 0; frame < 30 && !back; ++frame) {
        f.Frames(1);
        inside = OverlapsAny(f, *ball) ? inside + 1 : 0;
        ASSERT_LE(inside, 1) << angle << "deg at " << at;
        ASSERT_GT(ball->y + 8, 184) << angle << "deg at " << at << ": it came out above";
        back = ball->dy > 0;
      }
      EXPECT_TRUE(back) << angle << "deg at " << at;
      ball->Destroy();
    }
  }
}

TEST(BallTrapTest, AtTopSpeedTheBallNeverPassesTheBat) {
  for (bool enlarged : {false, true}) {
    PlayField f;
    f.Walls();
    Player* bat = f.Bat();
    if (enlarged) bat->image_index = 7;
    const double reach = (enlarged ? 70 : 48) + 8 - 2;
    for (double angle = 200; angle <= 340; angle += 5) {
      for (double at = -reach; at <= reach; at += 4) {
        const double dx = std::cos(Rad(angle)) * 14, dy = -std::sin(Rad(angle)) * 14;
        // Three steps before its bottom would meet the bat's top (796) `at` from the middle.
        Ball* ball = f.BallAt(320 + at - 3 * dx, 788 - 3 * dy, dx, dy);
        bool bounced = false;
        for (int frame = 0; frame < 12 && !bounced; ++frame) {
          f.Frames(1);
          ASSERT_LT(ball->y - 8, 820) << angle << "deg at " << at << ": below the bat";
          bounced = ball->dy < 0;
        }
        EXPECT_TRUE(bounced) << angle << "deg at " << at << (enlarged ? " enlarged" : "");
        ball->Destroy();
      }
    }
  }
}

TEST(BallTrapTest, ABallAimedAtTheSeamOfTwoBricksHitsOneAndTurns) {
  struct Case {
    const char* what;
    double dx, dy;
  };
  for (const Case& c :
       {Case{"straight up", 0, -5}, Case{"up and right", 3, -4}, Case{"up and left", -3, -4}}) {
    SCOPED_TRACE(c.what);
    PlayField f;
    f.Walls();
    const Handle left = f.BrickAt(1, 256, 200)->Self();
    const Handle right = f.BrickAt(1, 320, 200)->Self();
    auto alive = [&f](Handle h) { return f.world().Get(h) != nullptr; };
    // Two steps on, its middle is on the seam (x 288) and its top on the row's bottom (y 216);
    // the third step would take it into both bricks.
    Ball* ball = f.BallAt(288 - 2 * c.dx, 224 - 2 * c.dy, c.dx, c.dy);
    f.Frames(3);
    EXPECT_EQ(ball->dy, -c.dy) << "the vertical probe turned it";
    EXPECT_EQ(ball->dx, c.dx) << "nothing stood beside it";
    EXPECT_EQ(alive(left) + alive(right), 1) << "one brick took the hit";
    EXPECT_FALSE(alive(left)) << "the first one the probe finds";
    f.Frames(10);
    EXPECT_TRUE(alive(right));
  }
}

TEST(BallTrapTest, ABallCuttingABricksCornerTurnsBackAndHitsItOnce) {
  // Neither probe sees the brick, so the step takes the ball 3 x 1 into its corner; the next
  // frame both probes find that one brick.
  PlayField f;
  f.Walls();
  Brick* silver = f.BrickAt(BRICK_SILVER, 320, 200);
  Ball* ball = f.BallAt(278, 228, 5, -5);
  f.Frames(1);
  ASSERT_TRUE(OverlapsAny(f, *ball));
  f.Frames(1);
  EXPECT_EQ(ball->dx, -5);
  EXPECT_EQ(ball->dy, 5);
  EXPECT_FALSE(OverlapsAny(f, *ball));
  EXPECT_TRUE(silver->Alive()) << "one touch is one hit";
  EXPECT_EQ(silver->hit, 1);
}

TEST(BallTrapTest, ALevelThrowFromASpinnerStillComesDownToThePlayer) {
  // Pointing straight left or right, the spinner would throw the ball across the field between
  // the side walls for ever, and the game would wait for it for ever.
  for (double position : {2.0, 6.0}) {
    SCOPED_TRACE(position);
    PlayField f;
    f.Walls();
    f.BrickAt(BRICK_SPINNER, 320, 200)->image_index = position;
    Ball* ball = f.BallAt(320, 225, 0, -5);
    int frames = 0;
    while (ball->y < 790 && frames < 60 * 60) {
      f.Frames(1);
      ++frames;
    }
    EXPECT_GE(ball->y, 790) << "down at the bat's height after " << frames << " frames";
    EXPECT_LT(frames, 30 * 60);
  }
}

}  // namespace
}  // namespace nubo
