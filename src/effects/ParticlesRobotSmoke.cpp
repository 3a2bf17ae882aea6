/*
 * Lights the shared smoke from grey to white, 10 either side.
 */
#include "effects/ParticlesRobotSmoke.h"

namespace nubo {

void ParticlesRobotSmoke::Create() {
  Light({{64, 64, 64}, {128, 128, 128}, {255, 255, 255}}, 10);
}

}  // namespace nubo
