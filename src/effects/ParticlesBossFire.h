// ParticlesBossFire: the fire that burns on the damaged boss, where it was lit.
#pragma once

#include "effects/SmokeEffect.h"

namespace nubo {

class ParticlesBossFire : public Kind<ParticlesBossFire, SmokeEffect> {
 public:
  static constexpr const char* kKindName = "ParticlesBossFire";
  void Create() override;
};

}  // namespace nubo
