// Robots: the flight in, damage only while standing and unguarded, the hit and blinking cycle,
// death by ball or bullet with its burst, score and kill count, the smoke's growth, and the
// attack that lays one row of one kind left to right. Also the flying brick on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OpponentField.h"
#include "TraceLog.h"
#include "effects/ParticlesBossFire.h"
#include "effects/ParticlesEnemyDie1.h"
#include "effects/ParticlesEnemyDie2.h"
#include "effects/ParticlesRobotSmoke.h"

namespace nubo {
namespace {

constexpr int kNever = 1'000'000;  // an attack timer that does not run out in a test

TEST(EnemyRobotTest, FliesInUntouchableAndOnlyThenActs) {
  test::OpponentField f;
  EnemyRobot* r = f.world().Create<EnemyRobot>(500, 500);
  r->x2 = 120;
  r->y2 = 96;
  const int energy = r->energy;
  // A ball that keeps inside the robot all the way in: while the robot is still above the field
  // the ball leaves the scene at once, so a new one takes its place.
  Handle ball;
  int frames = 0;
  while (r->status != 2 && frames < 400) {
    Ball* b = f.world().Get<Ball>(ball);
    if (!b) {
      b = f.RestingBall(r->x, r->y);
      ball = b->Self();
    }
    b->x = r->x;
    b->y = r->y;
    f.Frames(1);
    ++frames;
    if (frames == 1) {
      EXPECT_EQ(r->status, 1);
      EXPECT_TRUE(f.game->audio().IsSoundPlaying(f.game->Sound("snd_EnemyRobotApproach")));
    }
    // It waits a second above the field before it moves.
    if (frames == 50) {
      EXPECT_DOUBLE_EQ(r->y, Opponent::kStartY);
    }
  }
  EXPECT_EQ(r->status, 2);
  EXPECT_GE(frames, 3 * 60);
  EXPECT_LE(frames, 3 * 60 + 3);
  EXPECT_DOUBLE_EQ(r->x, 120);
  EXPECT_DOUBLE_EQ(r->y, 96);
  EXPECT_EQ(r->energy, energy);
  EXPECT_EQ(r->robot_first_hit, 0);
}

TEST(EnemyRobotTest, BallHitsOncePerCycleUntilItDies) {
  struct Case {
    int increase;
    int energy;
    int hits;
  };
  for (const Case c :
       {Case{0, 10, 3}, Case{1, 13, 4}, Case{2, 16, 4}, Case{3, 19, 5}, Case{4, 22, 6}}) {
    test::OpponentField f;
    f.g().g_EnemyKilledIncrease = c.increase;
    test::TraceLog trace(*f.game);
    EnemyRobot* r = f.Robot();
    ASSERT_EQ(r->energy, c.energy) << c.increase;
    r->create_brick = kNever;
    // A ball lying inside the robot the whole time.
    f.RestingBall(r->x, r->y);
    std::vector<int> hit_frames;
    int last = r->energy;
    const Handle h = r->Self();
    for (int frame = 0; r && frame < 3000; ++frame) {
      f.Frames(1);
      r = f.world().Get<EnemyRobot>(h);
      const int now = r ? r->energy : last - 4;
      if (now != last) {
        EXPECT_EQ(last - now, 4) << c.increase;
        hit_frames.push_back(frame);
        last = now;
      }
    }
    ASSERT_EQ(r, nullptr) << c.increase;
    EXPECT_EQ(static_cast<int>(hit_frames.size()), c.hits) << c.increase;
    // Between two hits: the hit animation, then two seconds of blinking safety.
    for (std::size_t i = 1; i < hit_frames.size(); ++i)
      EXPECT_GT(hit_frames[i] - hit_frames[i - 1], 2 * 60) << c.increase;
    EXPECT_EQ(f.g().g_EnemyKilled, 1) << c.increase;
    EXPECT_EQ(f.g().g_Score, 1000) << c.increase;
    EXPECT_EQ(f.g().g_ScoreAdd.back(), 1000) << c.increase;
    EXPECT_EQ(f.game.stats.robots_killed, 1) << c.increase;
    EXPECT_TRUE(f.world().Exists<ParticlesEnemyDie1>()) << c.increase;
    EXPECT_FALSE(f.world().Exists<ParticlesEnemyDie2>()) << c.increase;
    const auto events = trace.Events("robot_killed");
    ASSERT_EQ(events.size(), 1u) << c.increase;
    EXPECT_NE(events[0].find("\"by\":\"ball\""), std::string::npos) << events[0];
  }
}

TEST(EnemyRobotTest, BlinksWhileSafeAndShowsFullyAfterwards) {
  test::OpponentField f;
  EnemyRobot* r = f.Robot();
  r->create_brick = kNever;
  Ball* ball = f.RestingBall(r->x, r->y);
  f.FramesUntil([r] { return r->robot_invulnerable > 0; });
  ball->Destroy();
  EXPECT_TRUE(r->Standing());
  bool faded = false;
  f.FramesUntil([&] {
    faded = faded || r->image_alpha < 0.5;
    return r->robot_invulnerable == 0;
  });
  EXPECT_TRUE(faded) << "no blinking";
  f.Frames(5);
  EXPECT_DOUBLE_EQ(r->image_alpha, 1);
}

TEST(EnemyRobotTest, BulletsCostOnePointEachAndFlyOn) {
  test::OpponentField f;
  test::TraceLog trace(*f.game);
  EnemyRobot* r = f.Robot();
  r->create_brick = kNever;
  int hits = 0;
  bool passed_through = true;
  const Handle robot = r->Self();
  for (int frame = 0; r && frame < 5000; ++frame) {
    // A bullet inside the robot whenever it could be hurt.
    if (r->Standing() && r->robot_invulnerable == 0) {
      PlayerBatFireBullet* b = f.world().Create<PlayerBatFireBullet>(r->x, r->y + 10);
      const Handle h = b->Self();
      const int before = r->energy;
      f.Frames(1);
      r = f.world().Get<EnemyRobot>(robot);
      if (!r || r->energy != before) {
        ++hits;
        if (r) {
          EXPECT_EQ(before - r->energy, 1);
        }
      }
      passed_through = passed_through && f.world().Get(h) != nullptr;
    } else {
      f.Frames(1);
      r = f.world().Get<EnemyRobot>(robot);
    }
  }
  ASSERT_EQ(r, nullptr);
  EXPECT_EQ(hits, 10);
  EXPECT_TRUE(passed_through) << "a bullet was stopped by the robot";
  EXPECT_TRUE(f.world().Exists<ParticlesEnemyDie2>());
  EXPECT_FALSE(f.world().Exists<ParticlesEnemyDie1>());
  EXPECT_EQ(f.g().g_EnemyKilled, 1);
  EXPECT_EQ(f.g().g_Score, 1000);
  const auto events = trace.Events("robot_killed");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("\"by\":\"bullet\""), std::string::npos) << events[0];
}

// The smoke is lit at the first damage, grows at each later one, and stops at the death.
TEST(EnemyRobotTest, SmokeGrowsByTheHitAndStopsAtTheDeath) {
  struct Case {
    const char* what;
    int kind;  // 0 robot, 1 robot boss, 2 boss
    bool ball;
    int growth;  // steps per later hit
  };
  for (const Case c :
       {Case{"robot, ball", 0, true, 2}, Case{"robot, bullet", 0, false, 1},
        Case{"robot boss, ball", 1, true, 1}, Case{"robot boss, bullet", 1, false, 1},
        Case{"boss, ball", 2, true, 2}, Case{"boss, bullet", 2, false, 1}}) {
    test::OpponentField f;
    f.g().g_EnemyKilledIncrease = 4;  // enough energy for two hits and more
    Opponent* o = c.kind == 0   ? static_cast<Opponent*>(f.Robot())
                  : c.kind == 1 ? static_cast<Opponent*>(f.RobotBoss(0))
                                : static_cast<Opponent*>(f.Boss());
    o->create_brick = kNever;
    auto hit = [&] {
      f.FramesUntil([o] { return o->Standing() && o->robot_invulnerable == 0; });
      if (c.ball) {
        Ball* b = f.RestingBall(o->x, o->y);
        f.Frames(1);
        b->Destroy();
      } else {
        f.world().Create<PlayerBatFireBullet>(o->x, o->y + 10);
        f.Frames(1);
      }
      f.Frames(1);  // the smoke reads its order
    };
    hit();
    ASSERT_EQ(o->robot_first_hit, 1) << c.what;
    auto smoke_amount = [&]() -> int {
      if (auto* s = f.world().Get<ParticlesRobotSmoke>(o->robort_smoke_part)) return s->part_amount;
      if (auto* s = f.world().Get<ParticlesBossFire>(o->robort_smoke_part)) return s->part_amount;
      return -1;
    };
    EXPECT_EQ(smoke_amount(), 1) << c.what;
    // Drawn just behind its owner.
    const ParticleSystemId system =
        c.kind == 2 ? f.world().Get<ParticlesBossFire>(o->robort_smoke_part)->system
                    : f.world().Get<ParticlesRobotSmoke>(o->robort_smoke_part)->system;
    EXPECT_EQ(f.game->particles.Depth(system), o->depth + 1) << c.what;
    EXPECT_EQ(f.world().Get<ParticlesBossFire>(o->robort_smoke_part) != nullptr, c.kind == 2)
        << c.what;
    hit();
    EXPECT_EQ(smoke_amount(), 1 + c.growth) << c.what;
    hit();
    EXPECT_EQ(smoke_amount(), 1 + 2 * c.growth) << c.what;
    const Handle smoke = o->robort_smoke_part;
    const Handle self = o->Self();
    o->energy = 1;
    hit();
    ASSERT_EQ(f.world().Get(self), nullptr) << c.what;
    if (auto* s = f.world().Get<ParticlesRobotSmoke>(smoke)) {
      EXPECT_FALSE(s->Streaming()) << c.what;
    }
    if (auto* s = f.world().Get<ParticlesBossFire>(smoke)) {
      EXPECT_FALSE(s->Streaming()) << c.what;
    }
  }
}

TEST(EnemyRobotTest, AttackLaysOneRowOfOneKindLeftToRight) {
  test::OpponentField f;
  EnemyRobot* r = f.Robot();
  r->create_brick = 0;
  f.Frames(1);
  ASSERT_EQ(r->attack, 1);
  EXPECT_EQ(f.g().g_EnemyRobotAttack, 1);
  EXPECT_TRUE(r->Attacking());
  const auto throws = f.WatchThrows([r] { return r->attack == 0; });
  ASSERT_EQ(throws.size(), 9u);
  const double y = std::get<1>(throws[0]);
  const int col = std::get<2>(throws[0]);
  EXPECT_GE(col, 1);
  EXPECT_LE(col, 8);
  EXPECT_GE(y, 256);
  EXPECT_LE(y, 448);
  EXPECT_EQ(static_cast<int>(y) % 32, 0);
  for (int i = 0; i < 9; ++i) {
    EXPECT_DOUBLE_EQ(std::get<0>(throws[i]), 64 + 64 * i);
    EXPECT_DOUBLE_EQ(std::get<1>(throws[i]), y);
    EXPECT_EQ(std::get<2>(throws[i]), col);
  }
  EXPECT_TRUE(r->Standing());
  EXPECT_EQ(r->create_bricks_max, 9);
  // The next attack comes 10 to 15 seconds later.
  EXPECT_GE(r->create_brick, 10 * 60 - 9 * 12 - 2);
  f.Frames(70);
  EXPECT_FALSE(f.world().Exists<BrickRobot>());
  EXPECT_EQ(f.world().Count<Brick>(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(f.CodeAt(64 + 64 * i, y), col) << i;
}

TEST(EnemyRobotTest, AttackSkipsTakenCellsWithinThePass) {
  // Taken columns of the row, the columns thrown at, and the animation passes it takes: a pass
  // ends with a throw, or with the last column when the columns left are all taken.
  struct Case {
    std::vector<int> taken;
    std::vector<int> thrown;
    int passes;
  };
  for (const Case& c :
       {Case{{0, 1, 4}, {2, 3, 5, 6, 7, 8}, 6}, Case{{8}, {0, 1, 2, 3, 4, 5, 6, 7}, 9},
        Case{{0, 1, 2, 3, 4, 5, 6, 7, 8}, {}, 1}}) {
    test::OpponentField f;
    EnemyRobot* r = f.Robot();
    r->create_brick = 0;
    f.Frames(1);
    ASSERT_EQ(r->attack, 1);
    const double y = r->brick_y + 16;
    for (int col : c.taken) f.BrickAt(BRICK_GOLD, 64 + 64 * col, y);
    int passes = 0;
    double last_index = r->image_index;
    const auto throws = f.WatchThrows([&] {
      if (r->Attacking() && r->image_index < last_index) ++passes;
      last_index = r->image_index;
      return r->attack == 0;
    });
    std::vector<int> thrown;
    for (const auto& t : throws) {
      thrown.push_back(static_cast<int>((std::get<0>(t) - 64) / 64));
      EXPECT_DOUBLE_EQ(std::get<1>(t), y);
    }
    EXPECT_EQ(thrown, c.thrown);
    EXPECT_EQ(passes + 1, c.passes);
    f.Frames(70);
    for (int col : c.taken) EXPECT_EQ(f.CodeAt(64 + 64 * col, y), BRICK_GOLD) << col;
    EXPECT_EQ(f.world().Count<Brick>(), 9);
  }
}

TEST(EnemyRobotTest, AttackWaitsForTheScrollAndGuardsTheRobot) {
  test::OpponentField f;
  EnemyRobot* r = f.Robot();
  r->create_brick = 0;
  f.g().g_LevelScrollYesNo = 1;
  f.Frames(30);
  EXPECT_EQ(r->attack, 0);
  EXPECT_LT(r->create_brick, 0);
  f.g().g_LevelScrollYesNo = 0;
  f.Frames(1);
  ASSERT_EQ(r->attack, 1);
  // Throwing, it cannot be hurt; standing again, it can.
  const int energy = r->energy;
  f.RestingBall(r->x, r->y);
  f.FramesUntil([r] { return r->attack == 0; });
  EXPECT_EQ(r->energy, energy);
  f.Frames(1);
  EXPECT_EQ(r->energy, energy - 4);
}

TEST(EnemyRobotTest, AttackDuringBlinkingPausesTheSafety) {
  test::OpponentField f;
  EnemyRobot* r = f.Robot();
  r->create_brick = kNever;
  Ball* ball = f.RestingBall(r->x, r->y);
  f.FramesUntil([r] { return r->robot_invulnerable > 0; });
  ball->Destroy();
  f.Frames(10);
  const int left = r->robot_invulnerable;
  r->create_brick = 0;
  f.Frames(1);
  ASSERT_EQ(r->attack, 1);
  f.FramesUntil([r] { return r->attack == 0; });
  EXPECT_EQ(r->robot_invulnerable, left);
}

TEST(BrickRobotTest, LandsAsAWallBrickUnlessItsCellIsTakenAtTheStart) {
  test::OpponentField f;
  BrickRobot* b = ThrowBrick(*f.game, 320, 136, 128, 288, 3, true);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->status, 1);
  f.Frames(1);
  EXPECT_EQ(b->status, 0);
  const Handle flying = b->Self();
  const int frames = f.FramesUntil([&] { return !f.world().Get(flying); }, 200);
  EXPECT_GE(frames, 58);
  EXPECT_LE(frames, 62);
  EXPECT_EQ(f.CodeAt(128, 288), 3);
  EXPECT_EQ(f.world().Count<Brick>(), 1);

  // Tested by the thrower: nothing leaves.
  EXPECT_EQ(ThrowBrick(*f.game, 320, 136, 128, 288, 5, true), nullptr);
  EXPECT_FALSE(f.world().Exists<BrickRobot>());
  // Not tested by the thrower: the flying brick drops itself when it would start.
  BrickRobot* late = ThrowBrick(*f.game, 320, 136, 128, 288, 5, false);
  ASSERT_NE(late, nullptr);
  const Handle dropped = late->Self();
  f.Frames(1);
  EXPECT_EQ(f.world().Get(dropped), nullptr);
  f.Frames(70);
  EXPECT_EQ(f.world().Count<Brick>(), 1);
  EXPECT_EQ(f.CodeAt(128, 288), 3);
}

TEST(BrickRobotTest, TwoThrowsAtOneCellLeaveOneBrick) {
  test::OpponentField f;
  // Two robots throw at the same free cell before either brick has landed.
  BrickRobot* first = ThrowBrick(*f.game, 120, 136, 192, 320, 4, true);
  f.Frames(10);
  BrickRobot* second = ThrowBrick(*f.game, 520, 136, 192, 320, 6, true);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  f.FramesUntil([&] { return !f.world().Exists<BrickRobot>(); }, 200);
  EXPECT_EQ(f.world().Count<Brick>(), 1);
  EXPECT_EQ(f.CodeAt(192, 320), 4);
}

TEST(BrickRobotTest, BallAndBulletsPassThroughIt) {
  test::OpponentField f;
  BrickRobot* b = ThrowBrick(*f.game, 320, 136, 320, 600, 3, true);
  ASSERT_NE(b, nullptr);
  f.Frames(20);
  Ball* ball = f.world().Create<Ball>(b->x, b->y + 30);
  ball->Launch(90);
  PlayerBatFireBullet* bullet = f.world().Create<PlayerBatFireBullet>(b->x, b->y + 20);
  const double by = bullet->y;
  f.Frames(3);
  EXPECT_LT(ball->dy, 0) << "the ball bounced off a flying brick";
  EXPECT_TRUE(bullet->Alive());
  EXPECT_LT(bullet->y, by - 20);
  EXPECT_TRUE(b->Alive());
}

}  // namespace
}  // namespace nubo
