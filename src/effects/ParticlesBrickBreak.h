// ParticlesBrickBreak: the fragments of a broken brick, squares thrown up and falling back, in
// the colour the brick showed on screen. The brick makes the burst itself, once it knows that
// colour. The effect goes when its last fragment does, also during a pause.
#pragma once

#include "effects/ParticleEffect.h"

namespace nubo {

class ParticlesBrickBreak : public Kind<ParticlesBrickBreak, ParticleEffect> {
 public:
  static constexpr const char* kKindName = "ParticlesBrickBreak";
  // Bursts `count` fragments of one colour at the effect's position.
  void Burst(Colour colour, int count = 10);
  void Create() override;
};

}  // namespace nubo
