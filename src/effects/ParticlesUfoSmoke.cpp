#include "effects/ParticlesUfoSmoke.h"

#include "core/Game.h"

namespace nubo {

void ParticlesUfoSmoke::Create() {
  Light({{100, 50, 0}, {64, 64, 0}, {255, 255, 255}}, 10);
}

void ParticlesUfoSmoke::Step() {
  // An order from the UFO is handled where the smoke stands; otherwise it keeps up with it.
  if (status == 0) {
    if (const Entity* ufo = Owner()) {
      x = ufo->x;
      y = ufo->y;
      PlaceRegion();
    }
  }
  SmokeEffect::Step();
}

}  // namespace nubo
