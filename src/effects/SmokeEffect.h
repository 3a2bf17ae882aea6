// SmokeEffect: a smoke or fire that rises from a damaged opponent. It thickens with each further
// hit, and once told to stop lets its last puffs rise and fade, then goes.
//
// The owner steers it through `status`: 5 stops the stream for good, 6 grows it by one step, 7 by
// two. The smoke handles the code at its next update and sets it back to 0.
#pragma once

#include "effects/ParticleEffect.h"

namespace nubo {

class SmokeEffect : public Kind<SmokeEffect, ParticleEffect> {
 public:
  static constexpr const char* kKindName = "SmokeEffect";
  int part_amount = 1;  // = 1 // puffs streamed per frame
  int status = 0;       // = 0 // 5 stop, 6 grow one step, 7 grow two; back to 0 once handled

  bool Streaming() const { return !stopped_; }
  // The puffs' line either side of the owner; it widens as the smoke grows.
  double HalfWidth() const { return half_width_ + (part_amount - 1); }

  void Step() override;

 protected:
  // Starts streaming puffs that turn from colour to colour over their life, from a line
  // `halfWidth` either side of the owner.
  void Light(const ColourRamp& colours, double halfWidth);
  void PlaceRegion();

 private:
  void Grow(int steps);
  bool stopped_ = false;
  double half_width_ = 10;
};

}  // namespace nubo
