// BrickRobot: a brick on its way from an opponent to its place in the wall. The ball and the
// bat's bullets pass through it; only the brick it leaves behind on landing is part of the wall.
//
// Robots, robot bosses and the boss throw through ThrowBrick. A flying brick looks at its cell
// when it sets off: if a wall brick stands there by then, it vanishes without trace. On landing
// it leaves its brick only in a cell still free, so a cell never holds two bricks.
#pragma once

#include "core/Entity.h"
#include "core/Tween.h"

namespace nubo {

class Game;

class BrickRobot : public Kind<BrickRobot> {
 public:
  static constexpr const char* kKindName = "BrickRobot";
  static constexpr double kFlightSeconds = 1;

  int status = 0;         // = 0 // 1: the thrower asks for the flight
  double x2 = 0, y2 = 0;  // = 0, 0 // the cell it lands in
  int col = 0;            // = 0 // brick code it leaves behind (GameNuboChooseBrick)
  TweenId tween;          // the flight; GameNuboCallbackBrick when it lands

  // Lands: the wall brick of `col` takes its place, unless the cell has filled meanwhile.
  void GameNuboCallbackBrick();

  void Create() override;
  void Step() override;
  void Destroyed() override;
};

// Throws a brick of `col` from (x, y) to the cell (x2, y2). With `test_target` the thrower first
// looks at the cell itself, and a cell that a wall brick already overlaps gets nothing: the
// flying brick is removed at once and null comes back.
BrickRobot* ThrowBrick(Game& game, double x, double y, double x2, double y2, int col,
                       bool test_target);

}  // namespace nubo
