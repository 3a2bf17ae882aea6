// LogoEffect: the studio logo. One shock wave sweeps across the logo from left to right and the
// picture ripples behind it; at the end of the sweep, or at a tap once the wave is near the
// logo's right edge, the screen fades to white into the menu (into the language flags in the
// Steam build). When the scene ends that way, an interstitial advert is asked for on the phones.
#pragma once

#include "core/Entity.h"
#include "effects/ExplodingGraphic.h"

namespace nubo {

class LogoEffect : public Kind<LogoEffect> {
 public:
  static constexpr const char* kKindName = "LogoEffect";
  static constexpr double kWaveRadius = 120;
  static constexpr double kWaveStrength = 40;
  static constexpr double kOverrun = 128;  // the wave starts and ends this far beyond the logo
  static constexpr double kTapReach = 64;  // taps count this close to the logo's right edge

  double posx = -kOverrun;  // the wave's centre, in grid units
  double posy = 0;          // half the logo's height
  double offset = 0;        // y of the grid: the logo centred vertically
  double out_posx = 0;      // the logo's width
  double effect_speed = 4;  // units a frame
  ExplodingGraphic grid;

  void Create() override;
  void SceneStart() override;
  void Step() override;
  void EndStep() override;
  void Draw() override;
  void SceneEnd() override;

  bool Leaving() const { return leaving_; }

 private:
  void Leave();
  SpriteId logo_ = kNoSprite;
  bool leaving_ = false;  // the scene change was asked for
};

}  // namespace nubo
