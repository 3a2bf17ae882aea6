// PlatformShowcase: a picture, a tween, a particle stream and a line of Italian text, standing
// in for the scenes until they exist, so that the platform is visibly working.
#pragma once

#include "core/Entity.h"
#include "core/Tween.h"
#include "platform/Particles.h"

namespace nubo {

class PlatformShowcase : public Kind<PlatformShowcase> {
 public:
  static constexpr const char* kKindName = "PlatformShowcase";
  void Create() override;
  void Step() override;
  void Draw() override;
  void DrawGui() override;
  void Destroyed() override;

 private:
  TweenId tween;
  ParticleSystemId system;
  ParticleEmitterId emitter;
  ParticleTypeId spark;
  SpriteId picture = kNoSprite;
  FontId font = kNoFont;
  int frames = 0;
};

}  // namespace nubo
