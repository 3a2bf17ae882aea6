// Player: the bat. It moves left and right by touch zones, drag or keys, launches and carries
// the ball, shoots while the fire bonus is on, and flies away spinning when the ball is lost.
// On creation it makes the hero (PlayerBody), which follows it 38 units below.
//
// Its three pictures share one collision box, the normal bat's; while it shows a growth frame of
// spr_PlayerBat it collides with a box as wide as that frame, so the enlarged bat catches the
// ball along its whole width and stops at the walls with its whole width.
//
// Its death flight may carry it out over a side wall; there it is drawn cut off at the wall's
// inner face, so it flies behind the pillar instead of across it.
#pragma once

#include "core/Entity.h"
#include "core/Tween.h"

namespace nubo {

class Player : public Kind<Player> {
 public:
  static constexpr const char* kKindName = "Player";

  double speed_base = 5;  // = 5 // units per frame: type 0 step, and the push out of walls
  double dx = 0;          // = start x // type 0: this frame's step; type 1: this frame's target x
  double orig_x = 0, orig_y = 0;  // = where the scene places it // restored after a lost life
  double x_prec = 0;              // = start x // type 1: the x the bat was last moved to
  int touched = 0;                // = 0 // type 1: 1 while the player drags the hero
  TweenId tween, tween1, tween2;  // = none // the death flight: move, spin, fall

  // The normal picture, frame 0, animation stopped (serve, boss wave).
  void SetNormalPicture();
  // Back at the start position after a lost life: upright, normal order, no tweens.
  void ReturnToStart();
  bool Enlarged() const;  // its animation is not on its first frame
  // Runs the current picture's animation at `frames_per_frame` (0 stops it), also for the
  // normal picture, whose growth is still until the enlarge bonus starts it.
  void Animate(double frames_per_frame);
  // Shows `picture` from frame 0 at `frames_per_frame`.
  void ShowPicture(const char* picture, double frames_per_frame);
  // One shot of the fire bat.
  void FireBullet();

  void Create() override;
  void Step() override;
  void EndStep() override;
  void AnimationEnd() override;
  void Draw() override;

 private:
  void Launch();
  void KeepOutOfWalls();
  void PushRestingBallsOutOfWalls();
  void MoveByButtons();
  void MoveBySlide();
  void CarryBalls();
  void StartDeathFlight();
  bool Shows(const char* picture) const;
  void FitMask();

  int normal_depth_ = 0;
};

}  // namespace nubo
