// ParticlesEnemyDie1: the burst of sparks where an opponent brought down by the ball was. It
// plays out by itself, also during a pause, and goes with its last spark.
#pragma once

#include "core/Entity.h"
#include "platform/Particles.h"

namespace nubo {

class ParticlesEnemyDie1 : public Kind<ParticlesEnemyDie1> {
 public:
  static constexpr const char* kKindName = "ParticlesEnemyDie1";
  static constexpr int kBurst = 50;

  ParticleSystemId system;
  ParticleEmitterId emitter;
  ParticleTypeId type;

  void Create() override;
  void Step() override;
  void SceneEnd() override;
  void Destroyed() override;

 private:
  void Release();
};

}  // namespace nubo
