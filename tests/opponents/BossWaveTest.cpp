// The boss wave: the robot bosses' ring, the boss's single throws with their row and column
// rule, their damage, deaths and scores; and the play controller's robot and boss steps, from
// sending robots to announcing, clearing, building and ending the wave.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "OpponentField.h"
#include "TraceLog.h"
#include "effects/ParticlesBossFire.h"
#include "effects/ParticlesEnemyDie1.h"
#include "effects/ParticlesEnemyDie2.h"
#include "gameplay/Bonus.h"
#include "gameplay/Controller.h"
#include "gameplay/Player.h"
#include "opponents/RobotWave.h"

namespace nubo {
namespace {

// A value for create_brick, the countdown whose zero starts an attack. The longest loop that
// relies on it runs 20000 frames, so no attack of the opponent's own can begin in the middle of a
// test.
constexpr int kNever = 1'000'000;

// The 24 cells of the ring, by position, with the code each half puts there.
std::map<std::pair<int, int>, int> Ring(const Globals& g) {
  // Keyed by position, so a cell present in both patterns would count once and carry the right
  // half's code, which is written last. The size check of 24 in the first test therefore counts
  // distinct cells.
  std::map<std::pair<int, int>, int> out;
  for (int i = 0; i < 81; ++i) {
    const auto at = std::make_pair(static_cast<int>(EnemyRobotBoss::CellX(i)),
                                   static_cast<int>(EnemyRobotBoss::CellY(i)));
    if (g.g_BossPatternL[i] != 0) out[at] = g.g_BossPatternL[i];
    if (g.g_BossPatternR[i] != 0) out[at] = g.g_BossPatternR[i];
  }
  return out;
}

// Both robot bosses attack an empty field at once, and the bricks that land are compared, cell by
// cell, with the pattern arrays read beforehand.
TEST(EnemyRobotBossTest, FirstAttacksBuildTheRingOfEachWavesKinds) {
  // Boss waves started so far, and the codes the left and right halves are built of.
  struct Case {
    int increase;
    int left, right;
  };
  for (const Case c : {Case{1, 1, 2}, Case{2, BRICK_SILVER, 2}, Case{3, BRICK_SILVER, BRICK_SILVER},
                       Case{4, BRICK_SILVER, BRICK_SILVER}}) {
    test::OpponentField f;
    f.g().g_EnemyKilledIncrease = c.increase;
    const auto ring = Ring(f.g());
    ASSERT_EQ(ring.size(), 24u);
    auto [left, right] = f.RobotBosses();
    // The energy grows with the waves started: 18, 21, 24 and 27 for the four cases.
    EXPECT_EQ(left->energy, 15 + 3 * c.increase);
    // A countdown at zero starts the attack in the next frame, which also raises the shared
    // g_EnemyRobotAttack flag.
    left->create_brick = right->create_brick = 0;
    f.Frames(1);
    EXPECT_EQ(f.g().g_EnemyRobotAttack, 1);
    // The captures with initialisers give the lambda its own copies of the two pointers; before
    // C++20 a lambda could not capture structured bindings by name.
    const auto throws =
        f.WatchThrows([&, l = left, r = right] { return l->attack == 0 && r->attack == 0; });
    EXPECT_EQ(throws.size(), 24u) << c.increase;
    // An attack is over once its last brick has been thrown, not once it has landed. These frames
    // let the bricks still in the air reach their cells before they are counted.
    f.Frames(70);
    EXPECT_EQ(f.world().Count<Brick>(), 24) << c.increase;
    for (const auto& [at, code] : ring) {
      // Cells left of 320 belong to the left boss and cells right of it to the right one. Column
      // 320 is shared, so there the pattern's code decides. In the second case a cell at 320 with
      // code 1 must be BRICK_SILVER, and one with another code must be 2.
      const int want = at.first < 320 || (at.first == 320 && code == 1) ? c.left : c.right;
      EXPECT_EQ(f.CodeAt(at.first, at.second), want)
          << c.increase << " at " << at.first << "," << at.second;
    }
    // The boss's cell stays free.
    EXPECT_EQ(f.CodeAt(320, 256), 0);
    EXPECT_EQ(left->bricks_to_create_index, 0);
  }
}

TEST(EnemyRobotBossTest, LaterAttacksRebuildOnlyWhatHasGone) {
  test::OpponentField f;
  f.g().g_EnemyKilledIncrease = 1;
  EnemyRobotBoss* left = f.RobotBoss(0);
  left->create_brick = 0;
  f.Frames(1);
  // Both conditions are needed: the attack ends while its last brick may still be flying, and a
  // brick in flight has not yet filled its cell.
  f.FramesUntil([&] { return left->attack == 0 && !f.world().Exists<BrickRobot>(); });
  EXPECT_EQ(f.world().Count<Brick>(), 12);
  // The ball breaks two cells of the left half.
  std::vector<std::pair<int, int>> broken;
  // Picks the first two cells of the left pattern in index order. The rebuild walks the pattern in
  // the same order, which is why throw k can be compared with broken cell k below.
  for (int i = 0; i < 81 && broken.size() < 2; ++i)
    if (f.g().g_BossPatternL[i] != 0)
      broken.emplace_back(EnemyRobotBoss::CellX(i), EnemyRobotBoss::CellY(i));
  for (const auto& [bx, by] : broken) f.world().AtPoint<Brick>(bx, by)->DestroyBy("ball");
  ASSERT_EQ(f.world().Count<Brick>(), 10);
  left->create_brick = 0;
  int passes = 0;
  double last = 0;
  f.Frames(1);
  ASSERT_EQ(left->attack, 1);
  // The stop condition doubles as a probe. A fall in image_index during the throwing picture means
  // that the animation has started over, so one more pass is complete. The final pass ends with
  // the attack and shows no such fall, hence the 1 added to the count below.
  const auto throws = f.WatchThrows([&] {
    if (left->Attacking() && left->image_index < last) ++passes;
    last = left->image_index;
    return left->attack == 0;
  });
  ASSERT_EQ(throws.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_DOUBLE_EQ(std::get<0>(throws[k]), broken[k].first);
    EXPECT_DOUBLE_EQ(std::get<1>(throws[k]), broken[k].second);
  }
  // Two passes with a throw each, and one more that finds the rest of the pattern taken.
  EXPECT_EQ(passes + 1, 3);
  f.Frames(70);
  EXPECT_EQ(f.world().Count<Brick>(), 12);
}

// Five equal whole hits can finish an energy of 18 only if each takes 4: 18, 14, 10, 6, 2, gone.
TEST(EnemyRobotBossTest, DiesAtTheFifthBallOfTheFirstWaveWithoutCountingAKill) {
  test::OpponentField f;
  f.g().g_EnemyKilledIncrease = 1;
  f.g().g_EnemyKilled = 2;
  EnemyRobotBoss* rb = f.RobotBoss(1);
  ASSERT_EQ(rb->energy, 18);
  rb->create_brick = kNever;
  // The ball lies still on the boss, so it strikes again whenever the boss can be hurt, and no
  // aiming is needed.
  f.RestingBall(rb->x, rb->y);
  int hits = 0, last = rb->energy;
  // The boss is destroyed during the loop. Looking it up by handle after every frame gives null
  // then, where the old pointer would dangle.
  const Handle h = rb->Self();
  for (int frame = 0; rb && frame < 5000; ++frame) {
    f.Frames(1);
    rb = f.world().Get<EnemyRobotBoss>(h);
    // The null test comes first, so the killing hit is counted without reading the energy of a
    // boss that has gone.
    if (!rb || rb->energy != last) {
      ++hits;
      if (rb) last = rb->energy;
    }
  }
  ASSERT_EQ(rb, nullptr);
  EXPECT_EQ(hits, 5);
  EXPECT_EQ(f.g().g_Score, 1000);
  // Kills of ordinary robots are what bring on the next wave, so the death of a wave's own robot
  // boss must leave this count, and the robots_killed statistic, as they were.
  EXPECT_EQ(f.g().g_EnemyKilled, 2);
  EXPECT_EQ(f.game.stats.robots_killed, 0);
  EXPECT_TRUE(f.world().Exists<ParticlesEnemyDie1>());
}

TEST(EnemyBossTest, FliesToTheMiddleAndDiesAtTheSeventhBallOrTwentyFifthBullet) {
  for (const bool by_ball : {true, false}) {
    test::OpponentField f;
    f.g().g_EnemyKilledIncrease = 4;
    f.g().g_EnemyKilled = 3;
    EnemyBoss* b = f.world().Create<EnemyBoss>(100, 700);
    f.Frames(1);
    // The x it was created with does not matter: after one frame it is already in the middle
    // column, and the rest of the way to 256 is vertical.
    EXPECT_DOUBLE_EQ(b->x, 320);
    EXPECT_EQ(b->status, 1);
    const int frames = f.FramesUntil([b] { return b->status == 2; });
    EXPECT_LE(frames, 2 * 60 + 2);
    EXPECT_DOUBLE_EQ(b->x, 320);
    EXPECT_DOUBLE_EQ(b->y, 256);
    ASSERT_EQ(b->energy, 25);
    // The boss takes no damage during an attack, so one starting here would hold up the hits being
    // counted.
    b->create_brick = kNever;
    int hits = 0;
    if (by_ball) f.RestingBall(b->x, b->y);
    const Handle h = b->Self();
    for (int frame = 0; b && frame < 20000; ++frame) {
      // Bullets are made only while the boss stands and can be hurt, rather than being spent on a
      // moment when they would have no effect.
      if (!by_ball && b->Standing() && b->robot_invulnerable == 0)
        f.world().Create<PlayerBatFireBullet>(b->x, b->y + 40);
      const int before = b->energy;
      f.Frames(1);
      b = f.world().Get<EnemyBoss>(h);
      if (!b || b->energy != before) ++hits;
    }
    ASSERT_EQ(b, nullptr);
    // A ball takes 4 of the 25: 25, 21, 17, 13, 9, 5, 1, gone, which is seven hits. A bullet takes
    // 1, which is twenty-five.
    EXPECT_EQ(hits, by_ball ? 7 : 25);
    EXPECT_EQ(f.g().g_Score, 3000);
    EXPECT_EQ(f.g().g_EnemyKilled, 3);
    EXPECT_EQ(f.world().Exists<ParticlesEnemyDie1>(), by_ball);
    EXPECT_EQ(f.world().Exists<ParticlesEnemyDie2>(), !by_ball);
  }
}

// Runs twelve attacks frame by frame and checks every flying brick once, when it first appears,
// against the boss's state just before that frame.
TEST(EnemyBossTest, ThrowsBelowTheRingNeverInTheRowOrColumnOfTheCellBefore) {
  test::OpponentField f;
  EnemyBoss* b = f.Boss();
  int attacks = 0, throws_in_attack = 0, most = 0;
  // The point 0, 0 lies outside the range of targets, so the first throw cannot clash with it.
  std::pair<int, int> prev{0, 0};
  std::vector<std::tuple<double, double, int>> all;
  // A brick stays in flight for many frames but must be judged once. The generation is part of the
  // key because a later brick may take over the index of one that has gone.
  std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
  for (int frame = 0; attacks < 12 && frame < 40000; ++frame) {
    // Taken before the frame runs, because the throw and the end of an attack both happen inside
    // it and change these values.
    const int was = b->attack;
    const int frame_of_picture = static_cast<int>(std::floor(b->image_index));
    const bool attacking = b->Attacking();
    f.Frames(1);
    f.world().ForEach<BrickRobot>([&](BrickRobot& r) {
      if (!seen.insert({r.Self().index, r.Self().generation}).second) return;
      // It leaves four frames before the end of the throwing animation.
      EXPECT_TRUE(attacking);
      EXPECT_EQ(frame_of_picture, b->FrameCount() - 4);
      // The target cell, not the brick's present place. Columns run from 64 to 576 in steps of 64,
      // nine in all, and the rows start at 416, below the ring.
      const int x = static_cast<int>(r.x2), y = static_cast<int>(r.y2);
      EXPECT_GE(y, 416);
      EXPECT_LE(y, 608);
      EXPECT_EQ((x - 64) % 64, 0);
      EXPECT_GE(x, 64);
      EXPECT_LE(x, 576);
      EXPECT_NE(x, prev.first) << "same column as the cell before";
      EXPECT_NE(y, prev.second) << "same row as the cell before";
      prev = {x, y};
      ++throws_in_attack;
    });
    // The fall of attack from 1 to 0 marks the end of an attack. It is looked at after the bricks,
    // so a throw made in the same frame still belongs to the attack that is ending.
    if (was == 1 && b->attack == 0) {
      ++attacks;
      most = std::max(most, throws_in_attack);
      throws_in_attack = 0;
      // A last try's cell counts as the one before, thrown or not.
      prev = {b->brick_x_prev, b->brick_y_prev};
      // Clear the field now and then so that the cells stay free.
      if (attacks % 3 == 0) f.world().DestroyAll<Brick>();
    }
  }
  EXPECT_EQ(attacks, 12);
  EXPECT_LE(most, 9);
  // Without a single throw the checks inside the loop would never have run, and the test would
  // pass while proving nothing.
  EXPECT_GT(most, 0);
}

TEST(EnemyBossTest, TheLastTryOfAnAttackNeverThrows) {
  // The boss mid-attack with one try left and every cell free.
  test::OpponentField f;
  EnemyBoss* b = f.Boss();
  // Keeps a second attack from starting during the 120 frames below, where any brick would be
  // taken for one thrown by the last try.
  b->create_brick = kNever;
  b->attack = 1;
  b->create_bricks_max = 1;
  b->brick_x_prev = b->brick_y_prev = 0;
  f.Frames(1);
  EXPECT_EQ(b->attack, 0);
  EXPECT_EQ(b->brick_created, 0);
  // The last try still chooses a cell and records it, though nothing flies there. The values were
  // zeroed above, so anything in range was written by this try.
  EXPECT_TRUE(b->Standing());
  // The cell was taken as the one to keep away from.
  EXPECT_GE(b->brick_y_prev, 416);
  EXPECT_GE(b->brick_x_prev, 64);
  f.Frames(120);
  EXPECT_FALSE(f.world().Exists<BrickRobot>());
  EXPECT_EQ(f.world().Count<Brick>(), 0);
}

TEST(EnemyBossTest, SafeFromTheStartOfAnAttackToItsEnd) {
  test::OpponentField f;
  EnemyBoss* b = f.Boss();
  b->create_brick = 0;
  f.Frames(2);
  ASSERT_EQ(b->attack, 1);
  // The ball lies on the boss for the whole attack, so any gap in its protection would show as
  // lost energy.
  f.RestingBall(b->x, b->y);
  bool stood_between_throws = false;
  while (b->attack == 1) {
    stood_between_throws = stood_between_throws || b->Standing();
    f.Frames(1);
    ASSERT_EQ(b->energy, 25);
  }
  // The boss goes back to its standing picture between throws. Seeing that happen proves the
  // protection follows the attack itself and not just the throwing picture.
  EXPECT_TRUE(stood_between_throws);
  f.Frames(2);
  // The ball is still there when the attack ends and strikes at once, taking 4 from 25.
  EXPECT_EQ(b->energy, 21);
}

// ---- the play controller's steps ----

class RobotWaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.g().g_LineCounter = 20;
    c = std::make_unique<Controller>();
  }
  Globals& g() { return f.g(); }
  int Robots() { return f.world().Count<EnemyRobot>(); }
  test::OpponentField f;
  std::unique_ptr<Controller> c;
};

TEST_F(RobotWaveTest, RobotsComeFromLineTwentyOnFramesWithoutScrolling) {
  g().g_LineCounter = 19;
  EXPECT_FALSE(RobotWaveStep(*f.game, *c));
  EXPECT_EQ(Robots(), 0);
  g().g_LineCounter = 20;
  g().g_LevelScrollYesNo = 1;
  RobotWaveStep(*f.game, *c);
  EXPECT_EQ(Robots(), 0);
  g().g_LevelScrollYesNo = 0;
  test::TraceLog trace(*f.game);
  // The new controller has no wait left, so the first call that passes both gates sends a robot.
  // The result stays false, as true is kept for the announcement of a boss wave.
  EXPECT_FALSE(RobotWaveStep(*f.game, *c));
  ASSERT_EQ(Robots(), 1);
  const EnemyRobot* r = f.world().Find<EnemyRobot>();
  EXPECT_DOUBLE_EQ(r->x2, 320);
  EXPECT_DOUBLE_EQ(r->y2, 96);
  // The next wait is drawn between 7 and 15 seconds at 60 frames a second, that is 420 to 900
  // frames.
  EXPECT_GE(c->enemy_out_delay, 7 * 60);
  EXPECT_LE(c->enemy_out_delay, 15 * 60);
  EXPECT_EQ(trace.Events("robot_spawn").size(), 1u);
}

TEST_F(RobotWaveTest, AloneBeforeLineSixtyThenOneTwoOrThreeToTheirZones) {
  for (const int lines : {59, 60}) {
    std::map<int, int> groups;
    for (int trial = 0; trial < 40; ++trial) {
      test::OpponentField fresh(1000 + trial);
      fresh.g().g_LineCounter = lines;
      Controller ctl;
      RobotWaveStep(*fresh.game, ctl);
      std::multiset<std::pair<double, double>> at;
      // A multiset, so that two robots sent to the same place would both be counted instead of
      // merging into one.
      fresh.world().ForEach<EnemyRobot>([&](EnemyRobot& r) { at.insert({r.x2, r.y2}); });
      const int n = static_cast<int>(at.size());
      ++groups[n];
      using Set = std::multiset<std::pair<double, double>>;
      if (n == 1) {
        EXPECT_EQ(at, (Set{{320, 96}}));
      }
      if (n == 2) {
        EXPECT_EQ(at, (Set{{120, 96}, {520, 96}}));
      }
      if (n == 3) {
        EXPECT_EQ(at, (Set{{320, 96}, {120, 96}, {520, 96}}));
      }
    }
    if (lines < 60) {
      EXPECT_EQ(groups[1], 40);
    } else {
      // An even split of 40 trials would give about 13 to each size, so more than 5 is a loose
      // bound that shows all three sizes occur without fixing their exact share.
      EXPECT_GT(groups[1], 5);
      EXPECT_GT(groups[2], 5);
      EXPECT_GT(groups[3], 5);
    }
  }
}

TEST_F(RobotWaveTest, TheWaitCountsOnlyWhileNoRobotIsAbout) {
  c->enemy_out_delay = 100;
  EnemyRobot* r = f.world().Create<EnemyRobot>(0, 0);
  for (int i = 0; i < 50; ++i) RobotWaveStep(*f.game, *c);
  EXPECT_EQ(c->enemy_out_delay, 100);
  EXPECT_EQ(Robots(), 1);
  // No frame runs before the next step, so a destroyed robot has to stop counting at once for the
  // wait to move from 100 to 50.
  r->Destroy();
  for (int i = 0; i < 50; ++i) RobotWaveStep(*f.game, *c);
  EXPECT_EQ(c->enemy_out_delay, 50);
  EXPECT_EQ(Robots(), 0);
  for (int i = 0; i < 50; ++i) RobotWaveStep(*f.game, *c);
  EXPECT_EQ(Robots(), 1);
}

TEST_F(RobotWaveTest, EnoughKillsCutTheWaitAndAnnounceTheWave) {
  // Waves started before, kills needed, and the waves counted after the announcement.
  struct Case {
    int increase;
    int kills;
    int after;
  };
  // The kills needed are the waves started before plus 2. The count then goes up by one but stops
  // at 4, as the last case shows.
  for (const Case k : {Case{0, 2, 1}, Case{1, 3, 2}, Case{2, 4, 3}, Case{3, 5, 4}, Case{4, 6, 4}}) {
    test::OpponentField fresh;
    Globals& gl = fresh.g();
    gl.g_LineCounter = 200;
    gl.g_EnemyKilledIncrease = k.increase;
    Controller ctl;
    ctl.enemy_out_delay = 500;
    // One kill short, the step just counts the wait down from 500 to 499. With the last kill it
    // drops the remaining 499 at once.
    gl.g_EnemyKilled = k.kills - 1;
    RobotWaveStep(*fresh.game, ctl);
    EXPECT_EQ(ctl.enemy_out_delay, 499) << k.increase;
    gl.g_EnemyKilled = k.kills;
    // A falling bonus goes with the announcement.
    fresh.world().Create<Bonus>(300, 500);
    fresh.world().Create<Player>(320, 808);
    test::TraceLog trace(*fresh.game);
    EXPECT_TRUE(RobotWaveStep(*fresh.game, ctl)) << k.increase;
    EXPECT_EQ(ctl.enemy_out_delay, 0);
    EXPECT_EQ(gl.g_GameState, STATE_BOSS_CLEAR) << k.increase;
    EXPECT_EQ(gl.g_EnemyKilledIncrease, k.after) << k.increase;
    EXPECT_EQ(gl.g_EnemyBossModeOnOff, 1);
    EXPECT_EQ(fresh.world().Count<EnemyRobot>(), 0);
    EXPECT_FALSE(fresh.world().Exists<Bonus>());
    EXPECT_EQ(gl.g_LastMusicName, 9);
    EXPECT_TRUE(fresh.game->audio().IsSoundPlaying(fresh.game->Sound("snd_EnemyBossApproach")));
    EXPECT_EQ(fresh.game.stats.boss_waves, 1);
    const auto events = trace.Events("boss_wave_start");
    ASSERT_EQ(events.size(), 1u);
    // The wave number is 1 in every case although g_EnemyKilledIncrease differs, so it agrees with
    // the boss_waves statistic of this fresh game and not with that capped count.
    EXPECT_NE(events[0].find("\"wave\":1"), std::string::npos) << events[0];
  }
}

TEST_F(RobotWaveTest, NoAnnouncementWhileARobotOrTheBossIsAbout) {
  // Enough kills for a first wave, so the robot and then the boss are the only things holding the
  // announcement back.
  g().g_EnemyKilled = 2;
  EnemyRobot* r = f.world().Create<EnemyRobot>(0, 0);
  EXPECT_FALSE(RobotWaveStep(*f.game, *c));
  r->Destroy();
  EnemyBoss* b = f.world().Create<EnemyBoss>(0, 0);
  EXPECT_FALSE(RobotWaveStep(*f.game, *c));
  EXPECT_EQ(g().g_EnemyBossModeOnOff, 0);
  b->Destroy();
  EXPECT_TRUE(RobotWaveStep(*f.game, *c));
}

TEST_F(RobotWaveTest, TheWaveEndsWithTheLastOfItsThree) {
  g().g_EnemyBossModeOnOff = 1;
  // Enough kills to announce a wave, left in place to show that none is announced while one is
  // running, and that its end sets the count back to 0.
  g().g_EnemyKilled = 2;
  g().g_GameState = STATE_PLAY;
  test::TraceLog trace(*f.game);
  EnemyBoss* boss = f.world().Create<EnemyBoss>(0, 0);
  EnemyRobotBoss* left = f.world().Create<EnemyRobotBoss>(0, 0);
  EnemyRobotBoss* right = f.world().Create<EnemyRobotBoss>(0, 0);
  // The casts give both entries one type, which the braced list needs in order to be looped over.
  for (Entity* gone : {static_cast<Entity*>(boss), static_cast<Entity*>(left)}) {
    gone->Destroy();
    EXPECT_FALSE(RobotWaveStep(*f.game, *c));
    EXPECT_EQ(g().g_EnemyBossModeOnOff, 1);
    EXPECT_EQ(Robots(), 0) << "robots came during the wave";
  }
  right->Destroy();
  RobotWaveStep(*f.game, *c);
  EXPECT_EQ(g().g_EnemyBossModeOnOff, 0);
  EXPECT_EQ(g().g_EnemyKilled, 0);
  EXPECT_EQ(g().g_LastMusicName, 7);
  EXPECT_EQ(f.game.stats.boss_waves_won, 1);
  EXPECT_EQ(trace.Events("boss_wave_end").size(), 1u);
}

TEST_F(RobotWaveTest, AttackEndWaitsForTheLastFlyingBrick) {
  EnemyRobot* r = f.Robot();
  EnemyRobotBoss* rb = f.RobotBoss(0);
  // Real frames run further down while the brick flies, and neither thrower may start a new attack
  // in them.
  r->create_brick = rb->create_brick = kNever;
  g().g_EnemyRobotAttack = 1;
  r->attack = 1;
  rb->attack = 1;
  RobotAttackEndStep(*f.game);
  EXPECT_EQ(g().g_EnemyRobotAttack, 1);
  r->attack = 0;
  RobotAttackEndStep(*f.game);
  EXPECT_EQ(g().g_EnemyRobotAttack, 1) << "a robot boss still throws";
  rb->attack = 0;
  const Handle flying = ThrowBrick(*f.game, 320, 136, 64, 448, 1, true)->Self();
  RobotAttackEndStep(*f.game);
  // The attack flag falls as soon as nobody is throwing, while g_EnemyRobotAttackEndDelay stays at
  // 1 until the last brick has left the air.
  EXPECT_EQ(g().g_EnemyRobotAttack, 0);
  EXPECT_EQ(g().g_EnemyRobotAttackEndDelay, 1);
  f.FramesUntil([&] { return !f.world().Get(flying); });
  RobotAttackEndStep(*f.game);
  EXPECT_EQ(g().g_EnemyRobotAttackEndDelay, 0);
}

TEST_F(RobotWaveTest, ClearWaitsForTheLastBrickThenTheWaveComesIn) {
  g().g_GameState = STATE_BOSS_CLEAR;
  g().g_EnemyBossModeOnOff = 1;
  // Neither value is at rest: the speed has to survive the removal of both balls, and the fire
  // bonus has to be ended with 300 frames still to go.
  g().g_BallSpeed = 11;
  g().g_BonusFireActive = 1;
  g().g_BonusFireTimer = 300;
  Brick* last = f.BrickAt(1, 320, 200);
  f.RestingBall(320, 700);
  f.RestingBall(200, 700);
  BossClearStep(*f.game);
  EXPECT_EQ(g().g_GameState, STATE_BOSS_CLEAR);
  EXPECT_FALSE(f.world().Exists<EnemyBoss>());
  last->DestroyBy("clear");
  BossClearStep(*f.game);
  EXPECT_EQ(g().g_GameState, STATE_BOSS_BUILD);
  EXPECT_EQ(f.world().Count<EnemyBoss>(), 1);
  // Keyed by side, so the check does not depend on the order in which the two are created.
  std::map<int, std::pair<double, double>> bosses;
  f.world().ForEach<EnemyRobotBoss>([&](EnemyRobotBoss& rb) {
    bosses[rb.robot_lr] = {rb.x2, rb.y2};
  });
  EXPECT_EQ(bosses, (std::map<int, std::pair<double, double>>{{0, {120, 96}}, {1, {520, 96}}}));
  EXPECT_FALSE(f.world().Exists<Ball>());
  EXPECT_DOUBLE_EQ(g().g_BallSpeed, 11);
  EXPECT_EQ(g().g_BonusFireActive, 0);
  EXPECT_EQ(g().g_BonusFireTimer, 0);
  // Once only.
  BossClearStep(*f.game);
  EXPECT_EQ(f.world().Count<EnemyRobotBoss>(), 2);
}

TEST_F(RobotWaveTest, BuildPutsABallOnTheBatOnceTheWallHoldsMoreThanTwentyBricks) {
  g().g_GameState = STATE_BOSS_BUILD;
  // Away from the middle of the field, so a ball placed at 320 instead of on the bat would be
  // noticed.
  Player* bat = f.world().Create<Player>(300, 808);
  // Fills rows of nine from the top: brick 19, the last, lands at 128, 192. Twenty is the most
  // that still keeps the ball back, and the next brick tips it.
  for (int i = 0; i < 20; ++i) f.BrickAt(1, 64 + 64 * (i % 9), 128 + 32 * (i / 9));
  BossBuildStep(*f.game);
  EXPECT_EQ(g().g_GameState, STATE_BOSS_BUILD);
  EXPECT_FALSE(f.world().Exists<Ball>());
  f.BrickAt(1, 576, 416);
  BossBuildStep(*f.game);
  EXPECT_EQ(g().g_GameState, STATE_CAUGHT);
  const Ball* ball = f.world().Find<Ball>();
  ASSERT_NE(ball, nullptr);
  EXPECT_DOUBLE_EQ(ball->x, bat->x);
  const double half = f.game->graphics().Sprite(f.game->Sprite("spr_Ball")).h / 2.0;
  // The ball rests half its own height plus 6 above the bat's centre, the same place where a
  // served ball waits.
  EXPECT_DOUBLE_EQ(ball->y, bat->y - half - 6);
  EXPECT_TRUE(ball->AtRest());
}

}  // namespace
}  // namespace nubo
