/*
 * Ties one particle system, type and emitter to the life of an entity. Build makes the three, Step
 * or timer 0 destroys the entity once no particles remain, and Release gives them back.
 */
#include "effects/ParticleEffect.h"

#include "core/Game.h"

namespace nubo {

void ParticleEffect::Build(int at_depth, const ParticleType& settings,
                           const EmitterRegion& region) {
  ParticleWorld& pw = game->particles;
  system = pw.CreateSystem(at_depth);
  type = pw.CreateType(settings);
  emitter = pw.CreateEmitter(system, region);
}

int ParticleEffect::Remaining() const {
  return game->particles.ParticleCount(system);
}

const Entity* ParticleEffect::Owner() {
  World& world = game->world;
  const Entity* e = world.Get(owner);
  // A replacement is stored in the handle, so later calls stay with that entity instead of
  // searching again.
  if (!e && owner_kind != 0) {
    e = world.FindKind(owner_kind);
    if (e) owner = e->Self();
  }
  // A frozen owner gives null but keeps its handle, so it is followed again once active.
  return e && World::Active(e) ? e : nullptr;
}

void ParticleEffect::Step() {
  if (Remaining() == 0) Destroy();
}

void ParticleEffect::Timer(int n) {
  if (n != 0) return;
  if (Remaining() == 0)
    Destroy();
  else
    SetTimer(0, 1);
}

void ParticleEffect::Release() {
  game->particles.DestroyEmitter(emitter);
  game->particles.DestroySystem(system);
  game->particles.DestroyType(type);
}

void ParticleEffect::SceneEnd() {
  Release();
}
void ParticleEffect::Destroyed() {
  Release();
}

}  // namespace nubo
