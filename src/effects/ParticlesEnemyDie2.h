// ParticlesEnemyDie2: the burst of stars where an opponent shot down by a bat bullet was. It
// plays out by itself, also during a pause, and goes with its last star.
#pragma once

#include "core/Entity.h"
#include "platform/Particles.h"

namespace nubo {

class ParticlesEnemyDie2 : public Kind<ParticlesEnemyDie2> {
 public:
  static constexpr const char* kKindName = "ParticlesEnemyDie2";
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
