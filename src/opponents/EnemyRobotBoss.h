// EnemyRobotBoss: one of the two robots of the boss wave. Hovering at the left or the right
// robot zone, it builds its half of the ring of bricks around the boss from its boss pattern,
// one brick per pass of its throwing animation, and at each later attack rebuilds the cells
// that have gone, starting again from the pattern's top-left cell. From the second wave on the
// left half is built of silver bricks, from the third the whole ring. It is hurt, blinks and
// dies as a robot does, but its kill does not count towards the next boss wave.
#pragma once

#include "opponents/EnemyRobot.h"

namespace nubo {

class EnemyRobotBoss : public Kind<EnemyRobotBoss, Opponent> {
 public:
  static constexpr const char* kKindName = "EnemyRobotBoss";
  static constexpr int kPatternCells = 81;

  int robot_lr = 0;                // = 0 // 0 the left robot boss, 1 the right; set by the creator
  int bricks_to_create_index = 0;  // = 0 // next cell of its boss pattern, 0..80

  // Where cell i of a boss pattern lies.
  static double CellX(int i) { return 64 + (i % 9) * 64; }
  static double CellY(int i) { return 128 + (i / 9) * 32; }

  void Create() override;
  void Step() override;
  void AnimationEnd() override;

 protected:
  void Smoke(bool by_ball) override;

 private:
  void BeginAttack() override;
  void BuildRing();
  int CellCode(int i) const;
};

}  // namespace nubo
