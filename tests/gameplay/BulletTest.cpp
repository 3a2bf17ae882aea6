// The fire bat's bullets: one a pass of the firing picture from above the bat, the flight
// straight up, the hit rules of each brick kind with the bullet's score, and the way out of the
// scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayField.h"
#include "gameplay/PlayerBatFireBullet.h"

namespace nubo {
namespace {

using test::PlayField;

struct BulletField : PlayField {
  BulletField() { Walls(); }
  PlayerBatFireBullet* Shoot(double x, double y) {
    return world().Create<PlayerBatFireBullet>(x, y);
  }
};

TEST(BulletTest, TheFiringBatShootsOnceAPassFromTenAboveItself) {
  BulletField f;
  Player* bat = f.Bat();
  f.g().g_BonusFireActive = 1;
  f.g().g_BonusFireTimer = 600;
  bat->ShowPicture("spr_PlayerBatFireMove", 0.8);
  std::vector<int> shot_frames;
  for (int frame = 0; frame < 80; ++frame) {
    const int before = f.world().Count<PlayerBatFireBullet>();
    f.Frames(1);
    const auto bullets = f.world().All<PlayerBatFireBullet>();
    if (static_cast<int>(bullets.size()) == before) continue;
    ASSERT_EQ(static_cast<int>(bullets.size()), before + 1);
    shot_frames.push_back(frame);
    const PlayerBatFireBullet* b = bullets.back();
    EXPECT_EQ(b->x, bat->x);
    EXPECT_EQ(b->y, bat->y - 10);
  }
  // Six frames at 0.8 a frame: a pass, and a shot, every 7.5 frames.
  ASSERT_GE(shot_frames.size(), 10u);
  for (std::size_t i = 1; i < shot_frames.size(); ++i) {
    const int gap = shot_frames[i] - shot_frames[i - 1];
    EXPECT_TRUE(gap == 7 || gap == 8) << gap;
  }
  const auto& log = f.game->audio().Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("play snd_PlayerBullet")),
            static_cast<long>(shot_frames.size()));
}

TEST(BulletTest, ABulletFliesUpEightAFrameAndLeavesTheScene) {
  BulletField f;
  f.world().DestroyAll<Block>();
  const Handle h = f.Shoot(100, 400)->Self();
  f.Frames(10);
  const Entity* b = f.world().Get(h);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->x, 100);
  EXPECT_EQ(b->y, 320);
  double last_bottom = 0;
  while (const Entity* e = f.world().Get(h)) {
    last_bottom = e->Bounds().bottom;
    ASSERT_GT(last_bottom, -100);
    f.Frames(1);
  }
  // Gone in the frame its bottom passed the top of the scene.
  EXPECT_GT(last_bottom, 0);
  EXPECT_LE(last_bottom - 8, 0);
}

TEST(BulletTest, EachBrickKindTakesBulletsByItsRuleAndABulletBreakScores25) {
  struct Case {
    int code;
    int bullets_to_break;  // 0: never
  };
  const Case cases[] = {
      {1, 1},
      {5, 1},
      {BRICK_SILVER, 2},
      {BRICK_GOLD, 0},
      {BRICK_SPINNER, 5},
      {BRICK_ELECTRIC, 1},
      {BRICK_BOMB, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code);
    BulletField f;
    const Handle brick = f.BrickAt(c.code, 320, 320)->Self();
    int fired = 0;
    while (f.world().Get(brick) && fired < 8) {
      const Handle b = f.Shoot(320, 420)->Self();
      ++fired;
      int frames = 0;
      while (f.world().Get(b) && frames < 30) {
        f.Frames(1);
        ++frames;
      }
      // Spent on the brick, whether it broke or not: it flew 100 - 16 - 7 units to touch it.
      EXPECT_EQ(frames, 10);
    }
    if (c.bullets_to_break == 0) {
      EXPECT_NE(f.world().Get(brick), nullptr);
      EXPECT_EQ(f.g().g_Score, 0);
      continue;
    }
    EXPECT_EQ(f.world().Get(brick), nullptr);
    EXPECT_EQ(fired, c.bullets_to_break);
    EXPECT_EQ(f.g().g_Score, 25);
  }
}

TEST(BulletTest, ASilverBrickHitByTheBallFallsToOneBullet) {
  BulletField f;
  Brick* brick = f.BrickAt(BRICK_SILVER, 320, 320);
  brick->HitByBall();
  const Handle h = brick->Self();
  f.Shoot(320, 420);
  f.Frames(20);
  EXPECT_EQ(f.world().Get(h), nullptr);
  EXPECT_EQ(f.g().g_Score, 25);
}

TEST(BulletTest, BulletsHoldStillWhileThePauseIsPrepared) {
  BulletField f;
  PlayerBatFireBullet* b = f.Shoot(320, 500);
  f.g().g_GameState = STATE_PAUSING;
  f.Frames(3);
  EXPECT_EQ(b->y, 500);
}

}  // namespace
}  // namespace nubo
