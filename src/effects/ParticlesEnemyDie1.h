// ParticlesEnemyDie1: the burst of sparks where an opponent brought down by the ball was. It
// plays out by itself, also during a pause, and goes with its last spark.
#pragma once

#include "effects/ParticleEffect.h"

namespace nubo {

class ParticlesEnemyDie1 : public Kind<ParticlesEnemyDie1, ParticleEffect> {
 public:
  static constexpr const char* kKindName = "ParticlesEnemyDie1";
  static constexpr int kBurst = 50;
  void Create() override;
};

}  // namespace nubo
