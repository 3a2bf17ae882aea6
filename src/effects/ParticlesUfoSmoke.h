// ParticlesUfoSmoke: the smoke a damaged UFO trails. It follows its owner, the UFO, while it is
// there.
#pragma once

#include "effects/SmokeEffect.h"

namespace nubo {

class ParticlesUfoSmoke : public Kind<ParticlesUfoSmoke, SmokeEffect> {
 public:
  static constexpr const char* kKindName = "ParticlesUfoSmoke";
  void Create() override;
  void Step() override;
};

}  // namespace nubo
