// ParticlesEnemyDie2: the burst of stars where an opponent shot down by a bat bullet was. It
// plays out by itself, also during a pause, and goes with its last star.
#pragma once

#include "effects/ParticleEffect.h"

namespace nubo {

class ParticlesEnemyDie2 : public Kind<ParticlesEnemyDie2, ParticleEffect> {
 public:
  static constexpr const char* kKindName = "ParticlesEnemyDie2";
  static constexpr int kBurst = 50;
  void Create() override;
};

}  // namespace nubo
