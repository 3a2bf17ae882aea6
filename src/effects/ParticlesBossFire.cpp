#include "effects/ParticlesBossFire.h"

#include "core/Game.h"

namespace nubo {

void ParticlesBossFire::Create() {
  ParticleWorld& pw = game->particles;
  system = pw.CreateSystem(0);
  ParticleType t;
  t.shape = game->Sprite("spr_pt_smoke");
  t.size = {0.3, 0.5, 0, 0};
  t.colour = {{100, 50, 0}, {64, 64, 0}, {255, 255, 255}};
  t.alpha = {0.7, 0.35, 0};
  t.speed = {0.5, 1, 0.1, 1};
  t.direction = {45, 135, 0, 1};
  t.gravity = {0.1, 90};
  t.additive = true;
  t.life = {15, 30};
  type = pw.CreateType(t);
  emitter = pw.CreateEmitter(system);
  PlaceRegion();
  pw.Stream(emitter, type, part_amount);
  // Give the stream a moment to start before asking whether anything is left of it.
  SetTimer(0, 2);
}

void ParticlesBossFire::PlaceRegion() {
  const double w = HalfWidth();
  game->particles.SetRegion(
      emitter, {x - w, y, x + w, y, EmitterShape::Ellipse, EmitterDistribution::Gaussian});
}

void ParticlesBossFire::Timer(int n) {
  if (n != 0) return;
  if (game->particles.ParticleCount(system) == 0)
    Destroy();
  else
    SetTimer(0, 1);
}

void ParticlesBossFire::Step() {
  if (g().g_ExitGame == 1 || g().g_ExitGame == 2) {
    Destroy();
    return;
  }
  switch (status) {
    case 5:
      stopped_ = true;
      game->particles.Stream(emitter, type, 0);
      break;
    case 6:
      Grow(1);
      break;
    case 7:
      Grow(2);
      break;
    default:
      break;
  }
  status = 0;
}

void ParticlesBossFire::Grow(int steps) {
  // A fire that was stopped stays stopped: the boss is gone.
  if (stopped_) return;
  part_amount += steps;
  PlaceRegion();
  game->particles.Stream(emitter, type, part_amount);
}

void ParticlesBossFire::Release() {
  game->particles.DestroyEmitter(emitter);
  game->particles.DestroySystem(system);
  game->particles.DestroyType(type);
}

void ParticlesBossFire::SceneEnd() {
  Release();
}
void ParticlesBossFire::Destroyed() {
  Release();
}

}  // namespace nubo
