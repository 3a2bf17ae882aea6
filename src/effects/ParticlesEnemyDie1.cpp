#include "effects/ParticlesEnemyDie1.h"

#include "core/Game.h"

namespace nubo {

void ParticlesEnemyDie1::Create() {
  ParticleWorld& pw = game->particles;
  ParticleType t;
  t.shape = game->Sprite("spr_pt_spark");
  t.size = {0.19, 0.29, -0.07, 1};
  t.xscale = 1;
  t.yscale = 1.8;
  t.colour = {{24, 56, 70}, {0, 128, 64}, {255, 0, 0}};
  t.alpha = {0.99, 0.61, 0.06};
  t.speed = {1.55, 2.97, 0.08, 4};
  t.direction = {0, 359, -1, 8};
  t.orientation = {0, 359, 0.4, 6};
  t.additive = true;
  t.life = {46, 76};
  // In front of the opponents and the wall, with the brick fragments.
  Build(-2, t, {x, y, x, y});
  pw.Burst(emitter, type, kBurst);
}

}  // namespace nubo
