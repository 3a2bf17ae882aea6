// Bonuses: the drop table with its fall-through and its falling exclusions, the draw over the
// line count, the fall, the collection by the bat, the removal, and every effect on collection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "PlayField.h"
#include "TraceLog.h"
#include "WholeGame.h"
#include "effects/ParticlesRedStream.h"
#include "gameplay/Bonus.h"
#include "gameplay/Controller.h"
#include "gameplay/PlayerBatFireBullet.h"
#include "gameplay/PlayerSafe.h"

namespace nubo {
namespace {

using PlayField = test::PlayFieldIn<test::WholeGame>;

// The y of a ball lying on the bat, 16 above the bat's own y, the same height at which the capture
// test in BallTest.cpp expects a caught ball.
constexpr double kRestY = PlayField::kBatY - 10 - 6;

// A walled field with the bat; bonuses are collected by dropping them onto it.
struct BonusField : PlayField {
  BonusField() {
    Walls();
    bat = Bat();
  }
  // Puts a bonus of a chosen kind straight into the world, past the random draw. The default spot
  // is far from the bat, so it goes on falling while a test looks elsewhere. The pointer goes
  // stale once the bonus is collected or leaves the scene, so a test that runs that long keeps a
  // Handle instead.
  Bonus* Drop(int kind, double x = 100, double y = 300) {
    return world().Create<Bonus>(x, y, kind);
  }
  // The bonus is made touching the bat and is taken in the next frame.
  void Collect(int kind) {
    Drop(kind, bat->x, bat->y - 4);
    Frames(1);
  }
  // Counts whole log entries, not prefixes, so "snd_BonusCollect" does not count
  // "snd_BonusCollectLive" as well. The log is kept across frames, which lets a test prove that a
  // sound was not played a second time.
  int Played(const char* sound) {
    const auto& log = game->audio().Log();
    return static_cast<int>(std::count(log.begin(), log.end(), std::string("play ") + sound));
  }
  bool BatShows(const char* picture) { return bat->sprite_index == game->Sprite(picture); }
  Player* bat;
};

// Each row feeds a fixed rnd to GameBonusChoice, so no luck is involved. Two ways out of a case
// must be told apart: a condition that fails passes the draw on to the next case, while a falling
// exclusion ends it with kNoBonus. Example: rnd 69 with an enlarged bat skips enlarge, skips slow
// down because the speed is 5, and ends at capture; rnd 60 with an enlarge already falling gives
// nothing.
TEST(BonusTest, TheDropTableTakesTheFirstCaseThatHoldsAndStopsAtAFallingExclusion) {
  // Rows are filled by position, so a new field belongs at the end or every row shifts. The
  // defaults describe a plain game: three lives, the slowest speed, no bonus in force, the normal
  // bat and nothing falling.
  struct Case {
    int rnd;
    int expected;
    int lines = 0, lives = 3;
    double speed = 5;
    int multi = 0, capture = 0, fire = 0, fireball = 0;
    bool enlarged = false;
    // Kinds already on their way down when the draw is made; they are really dropped into the
    // world, not flagged.
    std::vector<int> falling = {};
  };
  const Case cases[] = {
      // The extra life: only on the last life, only between lines 31 and 159.
      {0, BonusLive, 31, 1},
      {1, BonusLive, 159, 1},
      {2, BonusEnlarge, 100, 1},
      {0, BonusEnlarge, 30, 1},
      {0, BonusEnlarge, 160, 1},
      {0, BonusEnlarge, 100, 2},
      {0, kNoBonus, 100, 1, 5, 0, 0, 0, 0, false, {BonusLive}},
      // Multiball for 21..49 while no ball bonus is in force; otherwise it falls through.
      {20, BonusEnlarge},
      {21, BonusMultiBall},
      {49, BonusMultiBall},
      {50, BonusEnlarge},
      {30, BonusEnlarge, 0, 3, 5, 1},
      {30, BonusEnlarge, 0, 3, 5, 0, 1},
      {30, BonusEnlarge, 0, 3, 5, 0, 0, 0, 1},
      {30, BonusFire, 0, 3, 5, 0, 0, 1},  // firing: on to a second fire, which only extends it
      {30, kNoBonus, 0, 3, 5, 0, 0, 0, 0, false, {BonusCapture}},
      {30, kNoBonus, 0, 3, 5, 0, 0, 0, 0, false, {BonusFireBall}},
      // Enlarge below 70, on the normal bat without the gun.
      {69, BonusEnlarge},
      {69, BonusCapture, 0, 3, 5, 0, 0, 0, 0, true},
      {60, kNoBonus, 0, 3, 5, 0, 0, 0, 0, false, {BonusEnlarge}},
      {60, kNoBonus, 0, 3, 5, 0, 0, 0, 0, false, {BonusFire}},
      // Slow down below 110, only above the slowest speed.
      {70, BonusReduceSpeed, 0, 3, 6},
      {109, BonusReduceSpeed, 0, 3, 6},
      {10, BonusReduceSpeed, 0, 3, 6, 0, 0, 0, 0, true},
      {100, kNoBonus, 0, 3, 6, 0, 0, 0, 0, false, {BonusReduceSpeed}},
      {70, BonusCapture},
      // Capture below 150 without multiball, gun or fireball.
      {110, BonusCapture, 0, 3, 6},
      {149, BonusCapture},
      {120, BonusFire, 0, 3, 5, 0, 0, 0, 1},
      {120, BonusSafe, 0, 3, 5, 1},
      {120, kNoBonus, 0, 3, 5, 0, 0, 0, 0, false, {BonusMultiBall}},
      {120, kNoBonus, 0, 3, 5, 0, 0, 0, 0, false, {BonusCapture}},
      // Fire below 165 without multiball.
      {150, BonusFire},
      {164, BonusFire},
      {160, BonusSafe, 0, 3, 5, 1},
      {160, kNoBonus, 0, 3, 5, 0, 0, 0, 0, false, {BonusFire}},
      // Fireball below 175 without multiball or capture.
      {165, BonusFireBall},
      {174, BonusFireBall},
      {170, BonusSafe, 0, 3, 5, 0, 1},
      {170, kNoBonus, 0, 3, 5, 0, 0, 0, 0, false, {BonusMultiBall}},
      // Safe below 195; nothing from there on.
      {175, BonusSafe},
      {194, BonusSafe},
      {180, kNoBonus, 0, 3, 5, 0, 0, 0, 0, false, {BonusSafe}},
      {180, BonusSafe, 0, 3, 5, 0, 0, 0, 0, false, {BonusFire, BonusCapture, BonusLive}},
      {195, kNoBonus},
      {800, kNoBonus, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rnd " << c.rnd << " lines " << c.lines << " lives "
                                    << c.lives << " speed " << c.speed);
    BonusField f;
    Globals& g = f.g();
    g.g_LineCounter = c.lines;
    g.g_HeroLives = c.lives;
    g.g_BallSpeed = c.speed;
    g.g_BonusMultiBallActive = c.multi;
    g.g_BonusBallCaptureActive = c.capture;
    g.g_BonusFireActive = c.fire;
    g.g_BonusBallFireBallActive = c.fireball;
    // Picture 7 is the fully grown bat. Only the picture is set, not g_BonusEnlargeActive, so the
    // rows marked enlarged depend on the choice looking at the bat itself.
    if (c.enlarged) f.bat->image_index = 7;
    for (int k : c.falling) f.Drop(k);
    // Comparing names rather than numbers makes a failure readable, and the std::string on one
    // side makes it a comparison of text.
    EXPECT_EQ(BonusKindName(GameBonusChoice(*f.game, c.rnd)),
              std::string(BonusKindName(c.expected)));
  }
}

// Predicts every draw before it happens, then checks the bonus made, the overall share, the
// statistics and the trace against that prediction.
TEST(BonusTest, ABrokenBrickDrawsFromALargerRangeAsTheLinesGoBy) {
  for (int lines : {0, 160}) {
    SCOPED_TRACE(testing::Message() << "lines " << lines);
    BonusField f;
    f.g().g_LineCounter = lines;
    // Above the slowest speed, so slow down can be drawn too. With three lives and nothing in
    // force or falling, each rnd from 0 to 194 ends in some kind, which is where the 195 below
    // comes from.
    f.g().g_BallSpeed = 6;
    test::TraceLog trace(*f.game);
    int dropped = 0, draws = 0;
    for (; draws < 400; ++draws) {
      // A copy of the generator: drawing from it shows the next number without using it up, so
      // GameCreateBonus then draws the same one. This holds only while its first draw is over this
      // same range, 0 to 800 + 5 * lines inclusive.
      Random probe = f.game->rng();
      const int rnd = probe.Int(800 + 5 * lines);
      // Must come before GameCreateBonus, because the new bonus would itself count as falling and
      // could change the choice.
      const int expected = GameBonusChoice(*f.game, rnd);
      GameCreateBonus(*f.game, 200, 250);
      const Bonus* b = f.world().Find<Bonus>();
      if (expected == kNoBonus) {
        ASSERT_EQ(b, nullptr);
        continue;
      }
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->kind, expected);
      EXPECT_EQ(b->x, 200);
      EXPECT_EQ(b->y, 250);
      ++dropped;
      // Without this the bonus left over would block later draws through the falling exclusions,
      // and Find could return it instead of the new one.
      f.world().DestroyAll<Bonus>();
    }
    // 195 of 801 values drop at line 0, 195 of 1601 at line 160.
    const double share = static_cast<double>(dropped) / draws;
    // The shares are about 0.243 and 0.122, so a tolerance of 0.06 keeps the two accepted ranges
    // just apart. A range that ignored the line count would fail at one of them.
    EXPECT_NEAR(share, lines == 0 ? 195.0 / 801 : 195.0 / 1601, 0.06);
    long counted = 0;
    for (const auto& [name, n] : f.game.stats.bonuses_dropped) counted += n;
    EXPECT_EQ(counted, dropped);
    const auto events = trace.Events("bonus_drop");
    ASSERT_EQ(static_cast<int>(events.size()), dropped);
    EXPECT_NE(events[0].find("\"kind\":\"Bonus"), std::string::npos);
  }
}

// Ten frames at 2 units make 20 in the three states where bonuses move, and 0 in the other two
// states tried.
TEST(BonusTest, ABonusFallsTwoUnitsAFrameWhileTheBallIsInPlayOrOnTheBat) {
  struct Case {
    int state;
    double fall;
  };
  for (const Case c : {Case{STATE_PLAY, 20}, Case{STATE_SERVE, 20}, Case{STATE_CAUGHT, 20},
                       Case{STATE_PAUSING, 0}, Case{STATE_BOSS_BUILD, 0}}) {
    SCOPED_TRACE(testing::Message() << "state " << c.state);
    BonusField f;
    f.g().g_GameState = c.state;
    Bonus* b = f.Drop(BonusSafe, 100, 300);
    EXPECT_EQ(b->sprite_index, f.game->Sprite("spr_BonusSafe"));
    EXPECT_LT(b->depth, f.BrickAt(1, 224, 96)->depth);
    f.Frames(10);
    EXPECT_DOUBLE_EQ(b->y, 300 + c.fall);
    if (c.fall > 0) {
      // Half a picture a frame, over ten frames.
      EXPECT_NEAR(b->image_index, 5, 1e-9);
    }
  }
}

TEST(BonusTest, TheBatCollectsWhatTouchesItAndTheRestFallsOutOfTheScene) {
  BonusField f;
  test::TraceLog trace(*f.game);
  const Handle caught = f.Drop(BonusSafe, PlayField::kBatX + 50, 700)->Self();  // the bat's end
  const Handle missed = f.Drop(BonusLive, PlayField::kBatX + 100, 700)->Self();
  int frames = 0;
  // A Handle gives null once its bonus is gone, which ends the loop; the cap of 200 ends it if the
  // bat never takes the bonus.
  while (f.world().Get(caught) && frames < 200) {
    f.Frames(1);
    ++frames;
  }
  EXPECT_EQ(f.world().Get(caught), nullptr);
  // At 2 units a frame from y 700, fewer than 60 frames means it was taken before y 820.
  EXPECT_LT(frames, 60);
  EXPECT_EQ(f.game.stats.bonuses_collected["BonusSafe"], 1);
  EXPECT_EQ(f.Played("snd_BonusCollect"), 1);
  ASSERT_NE(f.world().Get(missed), nullptr);
  // The missed bonus is an extra life, so a wrong collection would show up here as 4.
  EXPECT_EQ(f.g().g_HeroLives, 3);
  // The scene is 960 high: the missed bonus goes in the frame its top passes the bottom.
  double last_y = 0;
  while (Entity* m = f.world().Get(missed)) {
    last_y = m->y;
    ASSERT_LT(last_y, 2000);
    f.Frames(1);
  }
  // last_y is from before the frame that removed it, and its top is 18 above its y. From 700 in
  // steps of 2 that gives 976: the top is at 958, still inside, and the next step brings it to
  // 960, where it goes.
  EXPECT_GE(last_y + 2 - 18, 960);
  EXPECT_LT(last_y - 18, 960);
  EXPECT_EQ(f.g().g_HeroLives, 3);
  const auto events = trace.Events("bonus_collect");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("\"kind\":\"BonusSafe\""), std::string::npos);
}

// The switch value doubles as the expected number of plays, 1 or 0. The life is gained either way,
// so only the sound depends on the switch.
TEST(BonusTest, SoundsFollowTheSwitchAndTheExtraLifeHasItsOwn) {
  for (int sfx : {1, 0}) {
    BonusField f;
    f.g().g_SFXOnOff = sfx;
    f.Collect(BonusLive);
    f.Collect(BonusEnlarge);
    EXPECT_EQ(f.g().g_HeroLives, 4);
    EXPECT_EQ(f.Played("snd_BonusCollectLive"), sfx);
    EXPECT_EQ(f.Played("snd_BonusCollect"), sfx);  // the enlarge's, not the life's
    EXPECT_EQ(f.Played("snd_PlayerEnlarge"), sfx);
  }
}

TEST(BonusTest, CaptureCatchesForTenSecondsAndTakesTheGunAway) {
  // The gun's stages. While Transforming, the timer already runs but g_BonusFireActive is still 0;
  // it becomes 1 only with Firing. Capture has to undo both.
  enum Bat { Normal, Transforming, Firing };
  for (Bat start : {Normal, Transforming, Firing}) {
    SCOPED_TRACE(testing::Message() << "bat " << start);
    BonusField f;
    Globals& g = f.g();
    if (start == Transforming) f.bat->ShowPicture("spr_PlayerBatFire", 0.4);
    if (start == Firing) {
      f.bat->ShowPicture("spr_PlayerBatFireMove", 0.8);
      g.g_BonusFireActive = 1;
    }
    if (start != Normal) g.g_BonusFireTimer = 300;
    f.Collect(BonusCapture);
    EXPECT_EQ(g.g_BonusBallCaptureActive, 1);
    EXPECT_EQ(g.g_BonusBallCaptureTimer, 600);
    EXPECT_EQ(g.g_BonusFireActive, 0);
    EXPECT_EQ(g.g_BonusFireTimer, 0);
    EXPECT_TRUE(f.BatShows("spr_PlayerBat"));
    EXPECT_EQ(f.bat->image_speed, 0);
    // A transformation cut short never ends in the firing loop.
    f.Frames(30);
    EXPECT_EQ(g.g_BonusFireActive, 0);
    EXPECT_EQ(f.world().Count<PlayerBatFireBullet>(), 0);
  }
}

// 900 frames are fifteen seconds at 60 a second. The second block starts from a firing bat and
// expects the picture, its speed and the enlarge flag to stay as they were.
TEST(BonusTest, EnlargeGrowsTheBatForFifteenSecondsButNotTheGun) {
  {
    BonusField f;
    f.Collect(BonusEnlarge);
    EXPECT_EQ(f.g().g_BonusEnlargeActive, 1);
    EXPECT_EQ(f.g().g_BonusEnlargeTimer, 900);
    f.Frames(30);
    EXPECT_TRUE(f.bat->Enlarged());
    EXPECT_EQ(f.bat->image_index, 7);
  }
  {
    BonusField f;
    f.bat->ShowPicture("spr_PlayerBatFireMove", 0.8);
    f.g().g_BonusFireActive = 1;
    f.g().g_BonusFireTimer = 300;
    f.Collect(BonusEnlarge);
    EXPECT_EQ(f.g().g_BonusEnlargeActive, 0);
    EXPECT_DOUBLE_EQ(f.bat->image_speed, 0.8);
    EXPECT_TRUE(f.BatShows("spr_PlayerBatFireMove"));
  }
}

// The ball is put on the bat by hand in the caught state, so one collection has to start the
// transformation, end the capture and send the ball off.
TEST(BonusTest, FireTransformsTheBatReleasesACaughtBallAndEndsTheCapture) {
  BonusField f;
  Globals& g = f.g();
  Ball* ball = f.BallAt(PlayField::kBatX + 12, kRestY, 0, 0);
  ball->bdifx = 12;
  g.g_GameState = STATE_CAUGHT;
  g.g_BonusBallCaptureActive = 1;
  g.g_BonusBallCaptureTimer = 200;
  g.g_BallSpeed = 7;
  f.Collect(BonusFire);
  EXPECT_EQ(g.g_BonusFireTimer, 600);
  // The time is set at once, but the gun does not count as active until the transformation ends.
  EXPECT_EQ(g.g_BonusFireActive, 0);
  EXPECT_TRUE(f.BatShows("spr_PlayerBatFire"));
  EXPECT_EQ(f.Played("snd_PlayerTransfGun"), 1);
  EXPECT_EQ(g.g_BonusBallCaptureActive, 0);
  EXPECT_EQ(g.g_BonusBallCaptureTimer, 0);
  EXPECT_EQ(g.g_GameState, STATE_PLAY);
  // Not the bounce angle: at 1.5 degrees a unit, an offset of 12 would give 72. The ball leaves at
  // 45 degrees and at g_BallSpeed, having had no speed of its own on the bat.
  EXPECT_EQ(ball->bang, 45);
  EXPECT_NEAR(ball->dx, 7 * std::cos(std::numbers::pi / 4), 1e-9);
  EXPECT_NEAR(ball->dy, -7 * std::sin(std::numbers::pi / 4), 1e-9);
  // The transformation's end starts the firing loop.
  f.Frames(16);
  EXPECT_EQ(g.g_BonusFireActive, 1);
  EXPECT_TRUE(f.BatShows("spr_PlayerBatFireMove"));
}

TEST(BonusTest, ASecondFireExtendsTheFireWithoutANewTransformation) {
  BonusField f;
  Globals& g = f.g();
  f.Collect(BonusFire);
  f.Frames(20);
  ASSERT_EQ(g.g_BonusFireActive, 1);
  // Any value below 600 would do; 50 shows that the second fire sets the time anew and does not
  // add to it, which would give 650.
  g.g_BonusFireTimer = 50;
  f.Collect(BonusFire);
  EXPECT_EQ(g.g_BonusFireTimer, 600);
  EXPECT_EQ(g.g_BonusFireActive, 1);
  EXPECT_TRUE(f.BatShows("spr_PlayerBatFireMove"));
  EXPECT_EQ(f.Played("snd_PlayerTransfGun"), 1);
}

TEST(BonusTest, TheGunReplacesTheLongerBatSoTheLongerBatsEndLeavesTheGun) {
  BonusField f;
  Globals& g = f.g();
  f.Collect(BonusEnlarge);
  f.Frames(30);
  ASSERT_TRUE(f.bat->Enlarged());
  f.Collect(BonusFire);
  f.Frames(20);
  ASSERT_EQ(g.g_BonusFireActive, 1);
  // One frame with the time at 0 lets the end of the enlargement take its course; it must not put
  // the plain bat's picture over the gun.
  g.g_BonusEnlargeTimer = 0;  // as the controller would count it down
  f.Frames(1);
  EXPECT_TRUE(f.BatShows("spr_PlayerBatFireMove"));
  EXPECT_EQ(g.g_BonusFireActive, 1);
}

TEST(BonusTest, FireBallLightsOneTrailForTenSeconds) {
  BonusField f;
  Globals& g = f.g();
  f.BallAt(300, 500, 3, -4);
  f.Collect(BonusFireBall);
  EXPECT_EQ(g.g_BonusBallFireBallActive, 1);
  EXPECT_EQ(g.g_BonusBallFireBallTimer, 600);
  EXPECT_EQ(f.world().Count<ParticlesRedStream>(), 1);
  EXPECT_TRUE(f.Playing("snd_BonusFireBall"));
  f.Collect(BonusFireBall);
  EXPECT_EQ(f.world().Count<ParticlesRedStream>(), 1);
}

TEST(BonusTest, MultiBallSendsTwoMoreBallsUpAt45DegreesEitherWay) {
  BonusField f;
  f.g().g_BallSpeed = 6;
  // Moving down at speed 5 while g_BallSpeed is 6, so the new balls are seen to take neither their
  // direction nor their speed from it.
  Ball* first = f.BallAt(300, 500, 3, 4);
  f.Collect(BonusMultiBall);
  EXPECT_EQ(f.g().g_BonusMultiBallActive, 1);
  const auto balls = f.world().All<Ball>();
  ASSERT_EQ(balls.size(), 3u);
  const double c = 6 * std::cos(std::numbers::pi / 4);
  int right = 0, left = 0;
  for (const Ball* b : balls) {
    if (b == first) continue;
    // Both have 45, the left one too: bang holds the steepness here, and the sign of dx tells the
    // side.
    EXPECT_EQ(b->bang, 45);
    EXPECT_NEAR(b->dy, -c, 1e-9);
    EXPECT_NEAR(std::abs(b->dx), c, 1e-9);
    (b->dx > 0 ? right : left)++;
    // Made where the first ball is.
    EXPECT_EQ(b->x, first->x);
    EXPECT_EQ(b->y, first->y);
  }
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 1);
}

TEST(BonusTest, SlowDownTakesOneFromTheSpeedDownToFiveAndPutsOffTheNextRaise) {
  for (double speed : {8.0, 5.0}) {
    SCOPED_TRACE(testing::Message() << "speed " << speed);
    BonusField f;
    Controller* c = f.world().Create<Controller>(0, 0);
    f.g().g_BallSpeed = speed;
    // Up and left with bang 45, as after a side wall. A slow down that rebuilt the direction from
    // bang alone would send the ball right.
    Ball* ball = f.BallAt(300, 400, -speed * std::cos(std::numbers::pi / 4),
                          -speed * std::sin(std::numbers::pi / 4));
    ball->bang = 45;
    c->accel = 5;
    f.Collect(BonusReduceSpeed);
    const double now = std::max(5.0, speed - 1);
    EXPECT_EQ(f.g().g_BallSpeed, now);
    EXPECT_NEAR(std::hypot(ball->dx, ball->dy), now, 1e-9);
    EXPECT_LT(ball->dx, 0);
    EXPECT_LT(ball->dy, 0);
    // accel counts down to the next raise. From speed 8 the slow down starts it again at
    // accel_max; at 5 there is nothing to take off, so only the frame's own step shows, 5 to 4.
    EXPECT_EQ(c->accel, speed > 5 ? c->accel_max : 4);
    EXPECT_EQ(f.Played("snd_BonusCollect"), 1);
  }
}

TEST(BonusTest, SafeRaisesOneFloorForTenSeconds) {
  BonusField f;
  f.Collect(BonusSafe);
  EXPECT_EQ(f.g().g_BonusBallSafeTimer, 600);
  EXPECT_EQ(f.world().Count<PlayerSafe>(), 1);
  // Nearly run out, so the second bonus must renew the time while keeping the floor already there.
  f.g().g_BonusBallSafeTimer = 30;
  f.Collect(BonusSafe);
  EXPECT_EQ(f.g().g_BonusBallSafeTimer, 600);
  EXPECT_EQ(f.world().Count<PlayerSafe>(), 1);
}

// The first block calls the clearing directly, with a brick and a ball as witnesses that nothing
// else goes. The second reaches it through play: one frame in STATE_BALL_LOST moves on to
// STATE_DYING and clears on the way.
TEST(BonusTest, TheServeTheBossWaveAndTheDeathClearBonusesAndBulletsOnly) {
  {
    BonusField f;
    f.Drop(BonusFire);
    f.Drop(BonusSafe, 400, 200);
    f.world().Create<PlayerBatFireBullet>(320, 500);
    Brick* brick = f.BrickAt(1, 96, 96);
    Ball* ball = f.BallAt(300, 400, 0, 0);
    ClearFallingBonusesAndBullets(*f.game);
    EXPECT_EQ(f.world().Count<Bonus>(), 0);
    EXPECT_EQ(f.world().Count<PlayerBatFireBullet>(), 0);
    EXPECT_TRUE(brick->Alive());
    EXPECT_TRUE(ball->Alive());
  }
  {
    BonusField f;
    f.Drop(BonusLive);
    f.world().Create<PlayerBatFireBullet>(320, 500);
    f.g().g_GameState = STATE_BALL_LOST;
    f.Frames(1);
    EXPECT_EQ(f.g().g_GameState, STATE_DYING);
    EXPECT_EQ(f.world().Count<Bonus>(), 0);
    EXPECT_EQ(f.world().Count<PlayerBatFireBullet>(), 0);
  }
}

}  // namespace
}  // namespace nubo
