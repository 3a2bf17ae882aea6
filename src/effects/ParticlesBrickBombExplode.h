// ParticlesBrickBombExplode: the blast of a bomb brick, a cloud of hot smoke over the bomb's
// neighbourhood. It goes when its last puff does, or at once when the player leaves the game.
#pragma once

#include "effects/ParticleEffect.h"

namespace nubo {

class ParticlesBrickBombExplode : public Kind<ParticlesBrickBombExplode, ParticleEffect> {
 public:
  static constexpr const char* kKindName = "ParticlesBrickBombExplode";
  void Create() override;
  void Step() override;
};

}  // namespace nubo
