// ParticleEffect: the effect entity every short-lived effect of the game is made of: one particle
// system, one particle type and one emitter, given back when the effect goes, by its own end or
// with its scene. By default it goes when its last particle has died; particles go on moving
// while the game's entities are frozen, so a burst plays out during a pause.
#pragma once

#include "core/Entity.h"
#include "platform/Particles.h"

namespace nubo {

class ParticleEffect : public Kind<ParticleEffect> {
 public:
  static constexpr const char* kKindName = "ParticleEffect";

  ParticleSystemId system;
  ParticleEmitterId emitter;
  ParticleTypeId type;
  // The entity the effect follows, if any. When it goes, the effect takes the first active
  // entity of `owner_kind` instead (0: none), as a trail moves on to the next ball.
  Handle owner;
  KindId owner_kind = 0;

  // A burst goes in the first frame without particles.
  void Step() override;
  // A stream checks from the frame its timer 0 first rings: SetTimer(0, 2) in its creation gives
  // the stream a moment to start before it is asked whether anything is left of it.
  void Timer(int n) override;
  void SceneEnd() override;
  void Destroyed() override;

 protected:
  // The owner to follow this frame; null while it is frozen or gone with no other to take.
  const Entity* Owner();
  // Makes the system at `depth`, the type and an emitter over `region`.
  void Build(int depth, const ParticleType& settings, const EmitterRegion& region);
  int Remaining() const;

 private:
  void Release();
};

}  // namespace nubo
