/*
 * Create readies the effect without particles and Burst emits them later. The inherited Step
 * destroys an empty effect, so Burst has to come before the first Step.
 */
#include "effects/ParticlesBrickBreak.h"

#include "core/Game.h"

namespace nubo {

void ParticlesBrickBreak::Create() {
  ParticleType t;
  t.shape = game->Sprite("spr_pt_square");
  t.size = {0.15, 0.2, 0.01, 0};
  t.speed = {1.3, 1.8, 0, 0};
  t.direction = {0, 180, 0, 0};  // the upper half
  t.gravity = {0.075, 270};
  t.orientation_relative = true;
  t.alpha = {1, 0.8, 0};
  t.additive = true;
  t.life = {20, 40};
  Build(-2, t, {x, y, x, y});
}

void ParticlesBrickBreak::Burst(Colour colour, int count) {
  // Three equal colours keep the tint constant while alpha fades.
  if (ParticleType* t = game->particles.Type(type)) t->colour = {colour, colour, colour};
  game->particles.Burst(emitter, type, count);
}

}  // namespace nubo
