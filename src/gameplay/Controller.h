// Controller: the play controller, the game's main loop in the game scene. It lays the opening
// wall, serves each life, ramps the ball speed, sends robots, runs the boss wave, lets the UFO
// come, switches the fog, feeds the wall, counts the bonus timers, takes lives, performs the
// pause and draws the head-up display. It alone keeps running while the game is paused.
#pragma once

#include "core/Entity.h"

namespace nubo {

class Controller : public Kind<Controller> {
 public:
  static constexpr const char* kKindName = "Controller";

  int accel_max = 18 * 60;  // frames between two raises of the ball speed
  int accel = 18 * 60;
  double spdmax = 9;
  int enemy_out_delay = 0;
  double miniscale = 0;  // the score display's pulse, 0..1
  int gtp = 2;           // frame counter of the pause sequence
  double k_pa_x = 24, k_pa_y = 24;
  int boss_waves = 0;  // boss waves announced in this game, for the trace

  void Create() override;
  void SceneStart() override;
  void SceneEnd() override;
  void Step() override;
  void Draw() override;

 private:
  void Serve();
  void Play();
  void LifeLost();
  void SpeedRamp();
  void Pausing();
  void Paused();

  bool leaving_ = false;  // the exit to the menu has been asked for
};

}  // namespace nubo
