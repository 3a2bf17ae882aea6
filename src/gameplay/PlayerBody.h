// PlayerBody: the hero, 38 units below the bat. It follows the bat, runs and stands, shows the
// pedals of its base and the slide hint, and plays the death: up, then a long fall, at whose
// end a life is taken. On creation it sets the two gears beside its base.
#pragma once

#include "core/Entity.h"
#include "core/Tween.h"

namespace nubo {

class PlayerBody : public Kind<PlayerBody> {
 public:
  static constexpr const char* kKindName = "PlayerBody";
  static constexpr double kBelowBat = 38;
  // In front of everything in the field while it dies.
  static constexpr int kDeathDepth = -100000;

  double orig_y = 0;              // = its y // the hero's y, kept while it follows the bat
  int touched = 0;                // = 0 // slide control: 1 while the pointer drags the hero
  int tuto_flash = 0;             // = 0 // frames since the slide hint's flash last turned
  double tuto_flash_alpha = 0;    // = 0 // the flash's opacity, 0 or 0.5
  TweenId tween, tween1, tween2;  // = none // the death: rise, grow, fall

  void Run(bool right);
  // Standing picture from frame 0 at `speed` (0.4 while playing, 0.2 after a lost life).
  void Stand(double speed = 0.4);
  // On its feet again after a lost life: standing, scale 1, normal order, not touched.
  void StandAgain();

  void Create() override;
  void Step() override;
  void Draw() override;
  void PointerPressed(const PointerEvent& e) override;
  void PointerReleased(const PointerEvent& e) override;

 private:
  void Die();
  void SetTouched(int on);
  void Show(const char* picture, double frames_per_frame);
  void DrawBase();
  void DrawSlideHint();

  int normal_depth_ = 0;
};

}  // namespace nubo
