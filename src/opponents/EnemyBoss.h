// EnemyBoss: the boss of the boss wave. It flies down to the middle of the field, inside the
// ring its two robot bosses build, and every few seconds throws up to nine single bricks into
// the cells below the ring, never twice running into the same row or the same column. It is
// safe from the start of an attack to its end; otherwise it is hurt, blinks and dies as a robot
// does, for 3000 points, and burns rather than smokes.
#pragma once

#include "opponents/EnemyRobot.h"

namespace nubo {

class EnemyBoss : public Kind<EnemyBoss, Opponent> {
 public:
  static constexpr const char* kKindName = "EnemyBoss";
  static constexpr int kScore = 3000;
  static constexpr int kEnergy = 25;
  static constexpr int kTries = 10;  // cells tried in one attack; the last never throws
  static constexpr double kHoverX = 320, kHoverY = 256;

  int brick_created = 0;                   // = 0 // 1 cell chosen, 2 brick thrown
  int brick_x = 0, brick_y = 0;            // = 0, 0 // cell of the pending throw
  int brick_x_prev = 0, brick_y_prev = 0;  // = 0, 0 // cell of the last accepted throw
  int brick_selected = 0;                  // = 0 // brick code of the pending throw

  void Create() override;
  void Step() override;
  void AnimationEnd() override;

 protected:
  void Smoke(bool by_ball) override;

 private:
  void ChooseCell();
};

}  // namespace nubo
