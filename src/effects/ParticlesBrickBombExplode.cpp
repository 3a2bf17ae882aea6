/*
 * Fires a single burst of 40 puffs from a 64 x 64 ellipse centred on the entity as it is created,
 * then waits for them to die.
 */
#include "effects/ParticlesBrickBombExplode.h"

#include "core/Game.h"

namespace nubo {

void ParticlesBrickBombExplode::Create() {
  ParticleWorld& pw = game->particles;
  ParticleType t;
  t.shape = game->Sprite("spr_pt_smoke");
  t.size = {0.25, 0.7, -0.01, 0.1};
  t.speed = {0.7, 1, 0, 0};
  t.direction = {0, 359, 0, 0};
  t.orientation_relative = true;
  t.colour = {{176, 176, 255}, {255, 191, 0}, {255, 0, 0}};
  t.alpha = {1, 0.75, 0};
  t.additive = true;
  t.life = {30, 40};
  Build(-1, t,
        {x - 32, y - 32, x + 32, y + 32, EmitterShape::Ellipse, EmitterDistribution::Uniform});
  // Needs Build first, which fills in emitter, type and system.
  pw.Burst(emitter, type, 40);
  // Already spreading in the frame of the bang.
  pw.UpdateSystem(system);
}

// Replaces the base Step, so the empty check is repeated here.
void ParticlesBrickBombExplode::Step() {
  if (g().g_ExitGame != 0 || Remaining() == 0) Destroy();
}

}  // namespace nubo
