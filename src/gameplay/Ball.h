// Ball: the player's weapon. It moves a fixed distance a frame, bounces off Blocks and bricks
// (reversing a component) and off the bat (by where it touched), can be held by a spinner, and
// is lost below the loss line. All balls share the speed g_BallSpeed.
//
// In play each ball probes, in this order: the loss line, the fireball's end, a spinner's hold,
// a brick beside it (dx alone), a brick above or below (dy alone), the bat or a Block above or
// below, a Block beside it; then it moves by (dx, dy). Probing each component alone at this
// frame's step means the ball never moves into what it bounces off; since a step (at most 14)
// is shorter than the ball (16), nothing thinner than the ball's box is ever stepped over.
#pragma once

#include "core/Entity.h"

namespace nubo {

class Brick;
class Player;

class Ball : public Kind<Ball> {
 public:
  static constexpr const char* kKindName = "Ball";
  // A spinner holds a ball this long before it throws it out.
  static constexpr int kSpinnerHold = 60;  // frames
  // A throw this close to level would leave the ball crossing the field between the side walls
  // for ever: it leaves this far from level instead, on the side it leaned to.
  static constexpr double kLeastThrowFromLevel = 10;  // degrees

  double dx = 0, dy = 0;    // = 0, 0 // units per frame; dy < 0 is upward; both 0: at rest
  double bang = 0;          // = 0 // degrees, 0 right, 90 up; wall and brick bounces keep it
  double bspd = 0;          // = 0 // units per frame, copied from g_BallSpeed
  double hsp = 0, vsp = 0;  // = 0 // components from bang and bspd, before dx and dy take them
  double bdifx = 0;         // = 0 // while resting on the bat after a catch: x minus the bat's x
  Handle ball_captured_by_spinner;            // = none // the spinner holding the ball
  int ball_captured_by_spinner_delay = 0;     // = 0 // frames until the spinner lets go
  double ball_captured_by_spinner_angle = 0;  // = 0 // the spinner's direction when it caught

  // Sends the ball off at angle `a` with speed g_BallSpeed.
  void Launch(double a);
  bool AtRest() const { return dx == 0 && dy == 0; }
  bool HeldBySpinner() const { return !ball_captured_by_spinner.IsNone(); }
  // The angle a spinner pointing at `a` throws the ball at.
  static double SpinnerThrow(double a);
  // The angle a ball meeting the bat `offset` right of its middle leaves at.
  static double BatBounceAngle(double offset, bool enlarged);

  void Create() override;
  void Step() override;
  void Draw() override;

 private:
  void Play();
  bool BelowLossLine() const;
  void ReleaseFromSpinner();
  void CatchBySpinner(Brick& spinner);
  // A brick probe: the spinner catches (true: the frame ends), others reverse `component`.
  bool ProbeBrick(Brick* brick, double& component);
  void BounceOffBat(const Player& bat);
  void PlayHitSound();
  bool OutsideScene() const;

  const Brick* hit_this_frame_ = nullptr;
};

// Applies the current g_BallSpeed to every ball, keeping each one's direction of travel. A ball
// at rest stays at rest and leaves at the new speed when it is launched.
void GameBallChangeSpeed(Game& game);

}  // namespace nubo
