// EnemyUFO: the late-game visitor. From wall line 160 on the play controller sends one now and
// then; it fades in, flies one of the three flight paths (UfoPaths.h) round and round, drops a
// brick into the wall beneath it every one to two seconds, and fades away after 25 to 40
// seconds. Only the bat's bullets hurt it: six counting hits, at least two seconds apart, bring
// it down for 5000 points. A boss wave sends it away at once.
//
// UfoStep is the play controller's share: it counts the wait between visits during play.
#pragma once

#include "core/Entity.h"
#include "core/Tween.h"
#include "platform/Audio.h"
#include "platform/Path.h"
#include "platform/Types.h"

namespace nubo {

class Game;

class EnemyUFO : public Kind<EnemyUFO> {
 public:
  static constexpr const char* kKindName = "EnemyUFO";
  static constexpr int kEnergy = 6;
  static constexpr int kKillScore = 5000;
  static constexpr double kScale = 0.75;
  // Pixels per frame along the path; a negative speed flies it from its end to its start.
  static constexpr double kSpeeds[3] = {3, 2, -5};

  int energy = kEnergy;        // = 6 // hit points
  int ufo_time = 0;            // = 25..40 s // frames of presence left; -1 once leaving
  int rand_create_brick = 0;   // = 2..5 s // frames until the next drop
  int ufo_get_hit = 0;         // = 0 // 1 while it blinks after a hit
  int robot_invulnerable = 0;  // = 2 s // frames of blinking left
  int ufo_first_hit = 0;       // = 0 // 1 once it has taken damage
  Handle ufo_smoke_part;       // = none // its ParticlesUfoSmoke
  TweenId tween;               // fade in and fade out
  TweenId tween1;              // blinking
  VoiceId snd = 0;             // its looping hum; 0 with the sounds off
  int path = 0;                // which flight path, 0..2
  PathFollower follower;

  // Puts the UFO on a flight path at a speed, at the path's start in its direction of travel.
  void Fly(int path_index, double speed);
  bool Leaving() const { return ufo_time < 0; }

  void Create() override;
  void Step() override;
  void SceneEnd() override;
  void Destroyed() override;

 private:
  void DropBrick();
  void TakeHits();
  void Blink();
  void Leave();
  void Die();
  void TellSmoke(int status);
};

// Where a drop from a UFO at (x, y) lands: on the wall's grid, one line below the UFO and in the
// column at or just right of it, never outside the wall's nine columns.
Point UfoDropPoint(double x, double y);

// The play controller's UFO step during play: once 160 lines have come in, with no boss wave
// and no UFO about, the wait counts down; when it runs out a UFO comes and the next wait is 30
// to 60 seconds.
void UfoStep(Game& game);

}  // namespace nubo
