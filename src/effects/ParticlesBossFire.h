// ParticlesBossFire: the fire that burns on the damaged boss. It stays where it was lit,
// thickens with each further hit, and once told to stop lets its last flames rise and fade,
// then goes.
//
// The owner steers it through `status`: 5 stops the stream for good, 6 grows it by one step, 7 by
// two. The fire handles the code at its next update and sets it back to 0.
#pragma once

#include "core/Entity.h"
#include "platform/Particles.h"

namespace nubo {

class ParticlesBossFire : public Kind<ParticlesBossFire> {
 public:
  static constexpr const char* kKindName = "ParticlesBossFire";
  static constexpr double kHalfWidth = 14;  // the flames' line either side of the boss, ungrown

  int part_amount = 1;  // = 1 // flames streamed per frame
  int status = 0;       // = 0 // 5 stop, 6 grow one step, 7 grow two; back to 0 once handled
  ParticleSystemId system;
  ParticleEmitterId emitter;
  ParticleTypeId type;

  bool Streaming() const { return !stopped_; }
  double HalfWidth() const { return kHalfWidth + (part_amount - 1); }

  void Create() override;
  void Step() override;
  void Timer(int n) override;
  void SceneEnd() override;
  void Destroyed() override;

 private:
  void Grow(int steps);
  void PlaceRegion();
  void Release();

  bool stopped_ = false;
};

}  // namespace nubo
