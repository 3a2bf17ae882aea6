// A small field for the opponents' tests: a fresh headless game with the wall's tables and the
// robot zones filled in, in play, and the real robots, bosses, bricks, balls and bullets.
#pragma once

#include <functional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "WholeGame.h"
#include "core/GameState.h"
#include "gameplay/Ball.h"
#include "gameplay/Brick.h"
#include "gameplay/PlayerBatFireBullet.h"
#include "gameplay/Wall.h"
#include "opponents/BrickRobot.h"
#include "opponents/EnemyBoss.h"
#include "opponents/EnemyRobot.h"
#include "opponents/EnemyRobotBoss.h"

namespace nubo::test {

class OpponentField {
 public:
  static constexpr int kNoAttack = 1'000'000;  // an attack timer that does not run out here

  explicit OpponentField(std::uint64_t seed = 12345) : game(false, nullptr, seed) {
    GameInitArray(*game);
    GameNuboInit(*game);
    g().g_GameState = STATE_PLAY;
  }

  Globals& g() { return game->g; }
  World& world() { return game->world; }
  void Frames(int n) { game.Frames(n); }
  // Runs frames until `done` or `limit` frames; the frames it took.
  int FramesUntil(const std::function<bool()>& done, int limit = 5000) {
    int n = 0;
    while (!done() && n < limit) {
      game.Frames(1);
      ++n;
    }
    return n;
  }

  // An opponent that has flown in to (x2, y2) and acts.
  template <class T>
  T* Active(double x2, double y2) {
    T* e = world().Create<T>(0, 0);
    e->x2 = x2;
    e->y2 = y2;
    FramesUntil([e] { return e->status == 2; }, 1000);
    EXPECT_EQ(e->status, 2) << "still flying in";
    return e;
  }
  EnemyRobot* Robot(double x2 = 320, double y2 = 96) { return Active<EnemyRobot>(x2, y2); }
  // Robot bosses that have flown in side by side, their attack timers stopped.
  std::pair<EnemyRobotBoss*, EnemyRobotBoss*> RobotBosses() {
    EnemyRobotBoss* both[2];
    for (int lr = 0; lr < 2; ++lr) {
      both[lr] = world().Create<EnemyRobotBoss>(0, 0);
      both[lr]->robot_lr = lr;
      both[lr]->x2 = lr == 0 ? 120 : 520;
      both[lr]->y2 = 96;
      both[lr]->create_brick = kNoAttack;
    }
    FramesUntil([&] { return both[0]->status == 2 && both[1]->status == 2; }, 1000);
    EXPECT_EQ(both[0]->status + both[1]->status, 4);
    return {both[0], both[1]};
  }
  EnemyRobotBoss* RobotBoss(int lr) {
    auto [left, right] = RobotBosses();
    (lr == 0 ? right : left)->Destroy();
    return lr == 0 ? left : right;
  }
  EnemyBoss* Boss() {
    EnemyBoss* b = world().Create<EnemyBoss>(0, 0);
    FramesUntil([b] { return b->status == 2; }, 1000);
    EXPECT_EQ(b->status, 2);
    return b;
  }
  // A ball at rest: it stays where it is put.
  Ball* RestingBall(double x, double y) { return world().Create<Ball>(x, y); }
  Brick* BrickAt(int code, double x, double y) { return GameNuboChooseBrick(*game, code, x, y); }
  // The code of the brick standing at (x, y), 0 for none.
  int CodeAt(double x, double y) {
    const Brick* b = world().AtPoint<Brick>(x, y);
    return b ? b->code : 0;
  }
  // Every flying brick seen until `done`, in the order they appeared: (x2, y2, col).
  std::vector<std::tuple<double, double, int>> WatchThrows(const std::function<bool()>& done,
                                                           int limit = 5000) {
    std::vector<std::tuple<double, double, int>> out;
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
    auto look = [&] {
      world().ForEach<BrickRobot>([&](BrickRobot& b) {
        if (seen.insert({b.Self().index, b.Self().generation}).second)
          out.emplace_back(b.x2, b.y2, b.col);
      });
    };
    look();
    for (int n = 0; !done() && n < limit; ++n) {
      game.Frames(1);
      look();
    }
    return out;
  }

  WholeGame game;
};

}  // namespace nubo::test
