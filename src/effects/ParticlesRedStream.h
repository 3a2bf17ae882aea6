// ParticlesRedStream: the fire trail behind the fireball. It streams flames at the first ball
// while the fireball bonus lasts and goes, with its particles and the fireball's hum, on the
// first frame after the bonus ends. It hides while a pause is being prepared and while the game
// is paused, so that the pause screen's picture shows no flames.
//
// The fireball bonus starts it with StartFireTrail when it is collected.
#pragma once

#include "effects/ParticleEffect.h"
#include "platform/Audio.h"

namespace nubo {

class Game;

class ParticlesRedStream : public Kind<ParticlesRedStream, ParticleEffect> {
 public:
  static constexpr const char* kKindName = "ParticlesRedStream";
  static constexpr int kPerFrame = 2;

  VoiceId snd = 0;  // = 0 // the fireball's looping hum, which the trail owns

  void Create() override;
  void Step() override;
  void Timer(int n) override;
  void SceneEnd() override;
  void Destroyed() override;

 private:
  void PlaceRegion();
  void StopHum();

  long created_frame_ = 0;
};

// The fireball bonus's share: unless a trail burns already, lights one at `ball` that moves on to
// the next entity of the ball's kind when that ball goes, and starts the fireball's hum (sounds
// on). Gives the trail that burns.
ParticlesRedStream* StartFireTrail(Game& game, const Entity* ball);

}  // namespace nubo
