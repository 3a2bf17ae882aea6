// Autoplayer: a player built into the program for tests, soak runs and benchmarks. It acts only
// through input events, exactly as a person or an --input script would, so a run it plays can be
// recorded and replayed without it. In the game it launches the ball, then follows the ball that
// will land first with the bat: dragging the hero in slide control, holding the bottom-band keys
// in button control.
#pragma once

#include <vector>

#include "platform/Input.h"

namespace nubo {

class Game;

class Autoplayer {
 public:
  // Appends this frame's events, decided from what the game shows now.
  void Plan(const Game& game, std::vector<InputEvent>& out);
  // The x the bat should be at, or a negative number when there is nothing to follow.
  static double TargetX(const Game& game);

 private:
  void Pointer(std::vector<InputEvent>& out, InputEvent::Type type, double x, double y);
  void Keys(std::vector<InputEvent>& out, bool left, bool right);
  void Release(std::vector<InputEvent>& out);

  bool pointerDown_ = false;
  double pointerX_ = 0, pointerY_ = 0;
  bool left_ = false, right_ = false;
  long frames_ = 0;
  int launchWait_ = 0;
};

}  // namespace nubo
