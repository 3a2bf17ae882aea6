// ParticlesRobotSmoke: the grey smoke that rises from a damaged robot or robot boss, where it
// was lit.
#pragma once

#include "effects/SmokeEffect.h"

namespace nubo {

class ParticlesRobotSmoke : public Kind<ParticlesRobotSmoke, SmokeEffect> {
 public:
  static constexpr const char* kKindName = "ParticlesRobotSmoke";
  void Create() override;
};

}  // namespace nubo
