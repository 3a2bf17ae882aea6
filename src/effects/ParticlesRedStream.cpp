/*
 * Keeps one stream of flames at a ball. StartFireTrail finds or creates the trail and starts its
 * sound; each Step then copies the owner's position, moves the emitter region there and renews the
 * stream. Both ways out, SceneEnd and Destroyed, stop the sound before the base class releases the
 * particles.
 */
#include "effects/ParticlesRedStream.h"

#include "audio/Sfx.h"
#include "core/Game.h"

namespace nubo {

ParticlesRedStream* StartFireTrail(Game& game, const Entity* ball) {
  // A second call returns the burning trail unchanged: its owner stays and no second sound starts.
  if (auto* trail = game.world.Find<ParticlesRedStream>()) return trail;
  auto* trail = game.world.Create<ParticlesRedStream>(ball ? ball->x : 0, ball ? ball->y : 0);
  // Without a ball owner_kind stays 0, so Owner never looks for a replacement.
  if (ball) {
    trail->owner = ball->Self();
    trail->owner_kind = ball->GetKind();
  }
  trail->snd = PlaySfx(game, "snd_BonusFireBall", 10, /*loop=*/true);
  return trail;
}

void ParticlesRedStream::Create() {
  ParticleType t;
  t.shape = game->Sprite("spr_pt_line");
  t.size = {0.2, 0.6, 0, 0};
  t.xscale = 0.65;
  t.yscale = 2.5;
  t.colour = {{147, 147, 255}, {255, 128, 0}, {255, 0, 0}};
  t.alpha = {0.46, 0.48, 0.49};
  t.speed = {0.75, 2.75, -0.02, 0};
  t.direction = {85, 95, 0, 9};
  t.orientation = {0, 0, 10, 20};
  t.orientation_relative = true;
  t.additive = true;
  t.life = {12, 20};
  // Behind the bomb's blast, the death bursts and the brick fragments.
  Build(0, t, {});
  // Replaces the empty region given to Build before any flame is streamed.
  PlaceRegion();
  game->particles.Stream(emitter, type, kPerFrame);
  created_frame_ = game->Frame();
  SetTimer(0, 1);
}

void ParticlesRedStream::PlaceRegion() {
  game->particles.SetRegion(
      emitter, {x - 8, y - 8, x + 8, y + 8, EmitterShape::Ellipse, EmitterDistribution::Gaussian});
}

void ParticlesRedStream::Timer(int n) {
  if (n != 0) return;
  // A trail lit between two frames has not streamed yet when its first check comes.
  if (Remaining() == 0 && game->Frame() != created_frame_)
    Destroy();
  else
    SetTimer(0, 1);
}

void ParticlesRedStream::Step() {
  const Globals& gl = g();
  // While Owner gives null, x and y keep their last values and the flames stay there.
  if (const Entity* ball = Owner()) {
    x = ball->x;
    y = ball->y;
  }
  if (gl.g_BonusBallFireBallActive == 0) {
    Destroy();
    return;
  }
  if (gl.g_PauseGame == 1 || gl.g_PauseGoToPause == 1) {
    // Hidden but still burning, so that the flames are there again when play resumes.
    game->particles.SetAutoDraw(system, false);
  } else {
    game->particles.SetAutoDraw(system, true);
    PlaceRegion();
    game->particles.Stream(emitter, type, kPerFrame);
  }
  if (gl.g_ExitGame != 0) Destroy();
}

void ParticlesRedStream::StopHum() {
  if (snd != 0) game->audio().Stop(snd);
  // Cleared so that a second call does not stop the voice again.
  snd = 0;
}

void ParticlesRedStream::SceneEnd() {
  StopHum();
  ParticleEffect::SceneEnd();
}

void ParticlesRedStream::Destroyed() {
  StopHum();
  ParticleEffect::Destroyed();
}

}  // namespace nubo
