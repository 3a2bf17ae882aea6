// The UFO: its flight paths keep it over the field and within reach of the bat's bullets, it
// fades in with its hum, drops bricks only into room it finds on the grid and never while the
// wall scrolls, leaves at its time or at a boss wave, and comes back only after its wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "TraceLog.h"
#include "WholeGame.h"
#include "effects/ParticlesEnemyDie2.h"
#include "effects/ParticlesUfoSmoke.h"
#include "gameplay/Ball.h"
#include "gameplay/Brick.h"
#include "gameplay/PlayerBatFireBullet.h"
#include "gameplay/Wall.h"
#include "opponents/EnemyUFO.h"
#include "opponents/UfoPaths.h"

namespace nubo {
namespace {

constexpr int kFps = 60;

struct UfoField {
  UfoField() { game->g.g_GameState = STATE_PLAY; }
  EnemyUFO* Ufo(int path, double speed) {
    auto* ufo = game->world.Create<EnemyUFO>(0, 0);
    ufo->Fly(path, speed);
    return ufo;
  }
  bool Humming() { return game->audio().IsSoundPlaying(game->Sound("snd_EnemyUFO")); }
  int Bricks() { return game->world.Count<Brick>(); }
  test::WholeGame game;
};

std::vector<std::pair<int, double>> AllFlights() {
  std::vector<std::pair<int, double>> out;
  for (int p = 0; p < kUfoPathCount; ++p)
    for (double s : EnemyUFO::kSpeeds) out.emplace_back(p, s);
  return out;
}

TEST(UfoTest, EveryFlightStaysOverTheFieldAndNeverJumps) {
  for (auto [path, speed] : AllFlights()) {
    UfoField f;
    EnemyUFO* ufo = f.Ufo(path, speed);
    const int lap = static_cast<int>(UfoPath(path).Length() / std::abs(speed)) + 1;
    double min_x = 1e9, max_x = -1e9;
    double px = ufo->x, py = ufo->y;
    for (int i = 0; i < 2 * lap; ++i) {
      f.game.Frames(1);
      const Box b = ufo->Bounds();
      ASSERT_GE(b.left, 32) << path << " " << speed;
      ASSERT_LE(b.right, 608) << path << " " << speed;
      ASSERT_GE(b.top, 48) << "under the score bar " << path;
      ASSERT_LE(ufo->y, 368) << "above the wall's lower half " << path;
      // Round and round without a jump: the loops close on themselves.
      ASSERT_LE(std::hypot(ufo->x - px, ufo->y - py), std::abs(speed) + 1e-6) << path;
      const Point drop = UfoDropPoint(ufo->x, ufo->y);
      ASSERT_GE(drop.x, 64);
      ASSERT_LE(drop.x, 576);
      ASSERT_EQ(std::fmod(drop.x, 64), 0);
      min_x = std::min(min_x, ufo->x);
      max_x = std::max(max_x, ufo->x);
      px = ufo->x;
      py = ufo->y;
    }
    // It crosses the whole wall, so that it drops over every part of it.
    EXPECT_LE(min_x, 128) << path;
    EXPECT_GE(max_x, 512) << path;
  }
}

// A bat that stands still anywhere under the field and shoots straight up twice a second hits
// the UFO within one lap of any flight: a bullet is a point rising 8 units a frame from the
// bat's height, counted when it is inside the UFO's box.
TEST(UfoTest, EveryFlightComesWithinReachOfABatStandingStill) {
  for (auto [path, speed] : AllFlights()) {
    for (double bat_x : {160.0, 320.0, 480.0}) {
      UfoField f;
      EnemyUFO* ufo = f.Ufo(path, speed);
      const int lap = static_cast<int>(UfoPath(path).Length() / std::abs(speed)) + 1;
      std::vector<double> bullets;
      int hits = 0;
      for (int i = 0; i < lap && hits == 0; ++i) {
        if (i % 30 == 0) bullets.push_back(790);
        f.game.Frames(1);
        const Box b = ufo->Bounds();
        for (double& by : bullets) {
          by -= 8;
          if (b.Contains(bat_x, by)) ++hits;
        }
      }
      EXPECT_GT(hits, 0) << "path " << path << " speed " << speed << " bat " << bat_x;
    }
  }
}

TEST(UfoTest, DropPointsLieOnTheGridInsideTheWall) {
  struct Case {
    double x, y, x1, y1;
  };
  const Case cases[] = {
      {96, 144, 128, 160},
      {127.9, 159.9, 128, 160},
      {128, 160, 192, 192},
      {544, 320, 576, 352},
      {575, 336, 576, 352},
      // Over the last column's right half the grid rule would point into the side wall.
      {600, 200, 576, 224},
      {10, 40, 64, 64},
  };
  for (const Case& c : cases) {
    const Point p = UfoDropPoint(c.x, c.y);
    EXPECT_EQ(p.x, c.x1) << c.x;
    EXPECT_EQ(p.y, c.y1) << c.y;
  }
}

TEST(UfoTest, ANewUfoFadesInWithItsHumAndIsReported) {
  UfoField f;
  test::TraceLog trace(*f.game);
  auto* ufo = f.game->world.Create<EnemyUFO>(0, 0);
  EXPECT_EQ(ufo->energy, 6);
  EXPECT_GE(ufo->ufo_time, 25 * kFps);
  EXPECT_LE(ufo->ufo_time, 40 * kFps);
  EXPECT_GE(ufo->rand_create_brick, 2 * kFps);
  EXPECT_LE(ufo->rand_create_brick, 5 * kFps);
  EXPECT_EQ(ufo->image_xscale, 0.75);
  // The path puts it in place at once.
  EXPECT_NE(ufo->x, 0);
  EXPECT_EQ(ufo->image_alpha, 0);
  EXPECT_TRUE(f.Humming());
  ufo->rand_create_brick = 100000;
  f.game.Frames(5 * kFps);
  EXPECT_LT(ufo->image_alpha, 1);
  f.game.Frames(kFps);
  EXPECT_EQ(ufo->image_alpha, 1);
  EXPECT_EQ(f.game.stats.ufos, 1);
  const auto spawns = trace.Events("ufo_spawn");
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_NE(spawns[0].find("\"path\":"), std::string::npos);
  EXPECT_NE(spawns[0].find("\"speed\":"), std::string::npos);
}

TEST(UfoTest, EveryPathAndEverySpeedComesUp) {
  UfoField f;
  std::set<int> paths;
  std::set<double> speeds;
  for (int i = 0; i < 60; ++i) {
    auto* ufo = f.game->world.Create<EnemyUFO>(0, 0);
    paths.insert(ufo->path);
    speeds.insert(ufo->follower.Speed());
    ufo->Destroy();
  }
  EXPECT_EQ(paths, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(speeds, (std::set<double>{-5, 2, 3}));
}

TEST(UfoTest, AUfoOverAGapDropsABrickIntoIt) {
  UfoField f;
  EnemyUFO* ufo = f.Ufo(2, 2);
  ufo->rand_create_brick = 0;
  f.game.Frames(1);
  ASSERT_EQ(f.Bricks(), 1);
  const Brick* brick = f.game->world.Find<Brick>();
  const Point at = UfoDropPoint(ufo->x, ufo->y);
  EXPECT_EQ(brick->x, at.x);
  EXPECT_EQ(brick->y, at.y);
  EXPECT_GE(brick->code, 1);
  EXPECT_LE(brick->code, 12);
  // The next drop comes after 1, 1.5 or 2 seconds.
  EXPECT_TRUE(ufo->rand_create_brick == 60 || ufo->rand_create_brick == 90 ||
              ufo->rand_create_brick == 120)
      << ufo->rand_create_brick;
}

TEST(UfoTest, ADropFindsNoRoomOrAScrollingWallAndIsTriedAgainAQuarterSecondLater) {
  struct Case {
    const char* what;
    bool brick_in_the_way;
    bool scrolling;
  };
  const Case cases[] = {{"a brick beside the drop point", true, false},
                        {"the wall scrolling", false, true}};
  for (const Case& c : cases) {
    UfoField f;
    // Path 2 dives down its first column: the UFO stays over x 96 for a while.
    EnemyUFO* ufo = f.Ufo(2, 2);
    ufo->rand_create_brick = 0;
    const Point at = UfoDropPoint(ufo->x, ufo->y + 2);
    Brick* blocker =
        c.brick_in_the_way ? GameNuboChooseBrick(*f.game, 10, at.x + 64, at.y) : nullptr;
    f.game->g.g_LevelScrollYesNo = c.scrolling ? 1 : 0;
    f.game.Frames(1);
    EXPECT_EQ(f.Bricks(), c.brick_in_the_way ? 1 : 0) << c.what;
    EXPECT_EQ(ufo->rand_create_brick, kFps / 4) << c.what;
    f.game.Frames(kFps / 4);
    EXPECT_EQ(f.Bricks(), c.brick_in_the_way ? 1 : 0) << "still no room: " << c.what;
    // Room again: the retry a quarter second later succeeds, where the UFO is by then.
    if (blocker) blocker->Destroy();
    f.game->g.g_LevelScrollYesNo = 0;
    const int before = f.Bricks();
    f.game.Frames(kFps / 4 + 1);
    EXPECT_EQ(f.Bricks(), before + 1) << c.what;
  }
}

TEST(UfoTest, ItLeavesAtItsTimeOrAtABossWaveAndDropsNothingMore) {
  struct Case {
    const char* what;
    int ufo_time;
    int boss;
  };
  const Case cases[] = {{"time up", 1, 0}, {"boss wave", 20 * kFps, 1}};
  for (const Case& c : cases) {
    UfoField f;
    test::TraceLog trace(*f.game);
    EnemyUFO* ufo = f.Ufo(0, 3);
    f.game.Frames(6 * kFps);  // fully faded in
    f.game->world.DestroyAll<Brick>();
    ufo->ufo_time = c.ufo_time;
    ufo->rand_create_brick = 2;
    f.game->g.g_EnemyBossModeOnOff = c.boss;
    const Handle h = ufo->Self();
    f.game.Frames(2);
    ASSERT_TRUE(f.game->world.Get(h)) << c.what;
    EXPECT_EQ(ufo->ufo_time, -1) << c.what;
    EXPECT_LT(f.game->audio().Gain(ufo->snd), 1) << "the hum fades: " << c.what;
    // Leaving, it keeps flying, but drops nothing and cannot be hurt.
    const double x0 = ufo->x;
    f.game.Frames(3 * kFps);
    EXPECT_NE(ufo->x, x0);
    EXPECT_EQ(f.Bricks(), 0) << c.what;
    EXPECT_LT(ufo->image_alpha, 1) << c.what;
    f.game.Frames(3 * kFps);
    EXPECT_FALSE(f.game->world.Get(h)) << "gone at the end of the fade: " << c.what;
    EXPECT_FALSE(f.Humming()) << c.what;
    EXPECT_EQ(trace.Events("ufo_leave").size(), 1u) << c.what;
    EXPECT_EQ(f.game->world.Count<ParticlesUfoSmoke>(), 0) << "never hit, no smoke: " << c.what;
  }
}

TEST(UfoTest, TheBallPassesThroughTheUfo) {
  UfoField f;
  EnemyUFO* ufo = f.Ufo(0, 2);
  ufo->rand_create_brick = 100000;
  Ball* ball = f.game->world.Create<Ball>(ufo->x, ufo->y + 60);
  ball->dx = 0;
  ball->dy = -5;
  ball->bspd = 5;
  f.game.Frames(20);
  EXPECT_EQ(ufo->energy, 6);
  EXPECT_EQ(ufo->ufo_get_hit, 0);
  EXPECT_LT(ball->dy, 0) << "the ball flew on upwards";
}

TEST(UfoTest, TheControllerSendsAUfoFromLine160AndWaitsThirtyToSixtySecondsAfterIt) {
  UfoField f;
  Globals& g = f.game->g;
  g.g_LineCounter = 159;
  UfoStep(*f.game);
  EXPECT_EQ(f.game->world.Count<EnemyUFO>(), 0);
  EXPECT_EQ(g.g_EnemyUfoAppearDelay, 1);

  g.g_LineCounter = 160;
  UfoStep(*f.game);
  ASSERT_EQ(f.game->world.Count<EnemyUFO>(), 1) << "the first comes at once";
  const int wait = g.g_EnemyUfoAppearDelay;
  EXPECT_GE(wait, 30 * kFps);
  EXPECT_LE(wait, 60 * kFps);
  // While it is about, and during a boss wave, the wait stands still and no other comes.
  for (int i = 0; i < 100; ++i) UfoStep(*f.game);
  EXPECT_EQ(f.game->world.Count<EnemyUFO>(), 1);
  EXPECT_EQ(g.g_EnemyUfoAppearDelay, wait);
  f.game->world.DestroyAll<EnemyUFO>();
  g.g_EnemyBossModeOnOff = 1;
  for (int i = 0; i < 100; ++i) UfoStep(*f.game);
  EXPECT_EQ(g.g_EnemyUfoAppearDelay, wait);
  EXPECT_EQ(f.game->world.Count<EnemyUFO>(), 0);

  g.g_EnemyBossModeOnOff = 0;
  for (int i = 0; i < wait - 1; ++i) UfoStep(*f.game);
  EXPECT_EQ(f.game->world.Count<EnemyUFO>(), 0);
  UfoStep(*f.game);
  EXPECT_EQ(f.game->world.Count<EnemyUFO>(), 1);
  EXPECT_EQ(f.game.stats.ufos, 2);
}

// Bullets arriving one second apart: only every other one counts, the rest meet a blinking UFO
// and fly on; the sixth counting hit, ten seconds after the first, brings it down.
TEST(UfoTest, BulletsOneSecondApartHurtItEveryTwoSecondsAndTheSixthCountingHitKillsIt) {
  UfoField f;
  test::TraceLog trace(*f.game);
  EnemyUFO* ufo = f.Ufo(0, 2);
  ufo->rand_create_brick = 1000000;
  const Handle h = ufo->Self();
  std::vector<int> counted;  // seconds at which a bullet counted
  Handle smoke;
  for (int second = 0; second < 12 && f.game->world.Get(h); ++second) {
    const int energy = ufo->energy;
    auto* bullet = f.game->world.Create<PlayerBatFireBullet>(ufo->x, ufo->y);
    const Handle b = bullet->Self();
    f.game.Frames(1);
    if (!f.game->world.Get(h)) {
      counted.push_back(second);
      EXPECT_FALSE(f.game->world.Get(b)) << "the killing bullet is used up";
      break;
    }
    if (ufo->energy < energy) {
      counted.push_back(second);
      EXPECT_FALSE(f.game->world.Get(b)) << "a counting bullet is used up";
      EXPECT_EQ(ufo->ufo_get_hit, 1);
      auto* s = f.game->world.Find<ParticlesUfoSmoke>();
      ASSERT_NE(s, nullptr) << "smoke from the first damage on";
      if (smoke.IsNone()) {
        smoke = s->Self();
        EXPECT_EQ(f.game->particles.Depth(s->system), ufo->depth + 1);
      }
      f.game.Frames(1);
      EXPECT_EQ(s->part_amount, static_cast<int>(counted.size())) << "one step more a hit";
      f.game.Frames(kFps - 2);
    } else {
      EXPECT_TRUE(f.game->world.Get(b)) << "a bullet meeting the blinking UFO flies on";
      f.game.Frames(kFps - 1);
    }
  }
  EXPECT_EQ(counted, (std::vector<int>{0, 2, 4, 6, 8, 10}));
  EXPECT_FALSE(f.game->world.Get(h));
  EXPECT_EQ(f.game->g.g_Score, 5000);
  EXPECT_EQ(f.game->g.g_ScoreAdd.back(), 5000);
  EXPECT_EQ(f.game.stats.ufos_killed, 1);
  EXPECT_EQ(trace.Events("ufo_killed").size(), 1u);
  EXPECT_EQ(f.game->world.Count<ParticlesEnemyDie2>(), 1);
  EXPECT_FALSE(f.Humming());
  auto* s = f.game->world.Get<ParticlesUfoSmoke>(smoke);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->Streaming()) << "the smoke stops with its UFO";
}

TEST(UfoTest, ALeavingUfoCannotBeHurt) {
  UfoField f;
  EnemyUFO* ufo = f.Ufo(0, 2);
  ufo->rand_create_brick = 1000000;
  ufo->ufo_time = 1;
  f.game.Frames(2);
  ASSERT_TRUE(ufo->Leaving());
  auto* bullet = f.game->world.Create<PlayerBatFireBullet>(ufo->x, ufo->y);
  const Handle b = bullet->Self();
  f.game.Frames(1);
  EXPECT_EQ(ufo->energy, 6);
  EXPECT_TRUE(f.game->world.Get(b));
}

}  // namespace
}  // namespace nubo
