// BGFogEffect: the bank of fog that drifts across the lower field in the middle stretch of a
// game (from the 91st to the 239th line). It waits, fades in over 1000 frames, fades out over
// 500, drifting half a pixel a frame all the while; then the next bank, in a new picture and
// direction, sets off from an edge a few frames later. It touches nothing.
//
// FogStep is the play controller's share: it brings the fog in and takes it away by the line
// count.
#pragma once

#include "core/Entity.h"

namespace nubo {

class Game;

class BGFogEffect : public Kind<BGFogEffect> {
 public:
  static constexpr const char* kKindName = "BGFogEffect";
  static constexpr int kFrames = 4;
  // Over the backdrop and the wall, which draw deeper, and under all that the player follows:
  // balls, bat, hero, bonuses, bullets and the opponents' bricks draw at depth 0 or in front.
  static constexpr int kDepth = 10;
  static constexpr double kFadeIn = 0.001, kFadeOut = 0.002;  // opacity per frame

  int in_out = 1;                  // = +1 or -1 // +1 drifts rightwards, -1 leftwards
  int change_intensity = 0;        // = 0 // 0 waiting, 1 fading in, 2 fading out
  int change_intensity_delay = 0;  // = 2..6 s // frames left to wait in phase 0

  // Where a bank drifting in `direction` sets off: just outside the field's edge.
  double StartX(int direction) const;

  void Create() override;
  void Step() override;

 private:
  void NewBank();
};

// The play controller's fog step during play: after the 90th line a fog comes if none is
// there; from the 240th on it goes.
void FogStep(Game& game);

}  // namespace nubo
