#include "effects/ParticlesEnemyDie2.h"

#include "core/Game.h"

namespace nubo {

void ParticlesEnemyDie2::Create() {
  ParticleWorld& pw = game->particles;
  ParticleType t;
  t.shape = game->Sprite("spr_pt_star");
  t.size = {0.19, 0.29, -0.07, 1};
  t.colour = {{24, 56, 70}, {92, 121, 47}, {255, 0, 0}};
  t.alpha = {0.99, 0.61, 0};
  t.speed = {1.55, 2.97, 0.08, 4};
  t.direction = {0, 359, 0, 4};
  t.orientation = {-60, 90, 10, 6};
  t.additive = true;
  t.life = {26, 56};
  // In front of the opponents and the wall, with the brick fragments.
  Build(-2, t, {x, y, x, y});
  pw.Burst(emitter, type, kBurst);
}

}  // namespace nubo
