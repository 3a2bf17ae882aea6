// ParticlesBrickBombExplode: the blast of a bomb brick, a cloud of hot smoke over the bomb's
// neighbourhood. It goes when its last puff does, or at once when the player leaves the game.
#pragma once

#include "core/Entity.h"
#include "platform/Particles.h"

namespace nubo {

class ParticlesBrickBombExplode : public Kind<ParticlesBrickBombExplode> {
 public:
  static constexpr const char* kKindName = "ParticlesBrickBombExplode";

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
