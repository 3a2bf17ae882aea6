/*
 * Lights the shared smoke from brown to white, 14 either side.
 */
#include "effects/ParticlesBossFire.h"

namespace nubo {

void ParticlesBossFire::Create() {
  Light({{100, 50, 0}, {64, 64, 0}, {255, 255, 255}}, 14);
}

}  // namespace nubo
