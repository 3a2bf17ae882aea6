/*
 * Each amount scored gets one spark: Create builds its star trail, the first Step starts a
 * one-second flight, and later Steps drag the emitter along until Deliver pays out near the
 * display.
 */
#include "gameplay/ParticlesBrickScore.h"

#include <cmath>

#include "audio/Sfx.h"
#include "core/Game.h"
#include "gameplay/Controller.h"
#include "platform/Types.h"

namespace nubo {

void GameScoreAdd(Game& game, long long amount, double x, double y) {
  Globals& g = game.g;
  g.g_Score += amount;
  g.g_ScoreAdd.push_back(amount);
  game.world.Create<ParticlesBrickScore>(x, y)->status = 1;
  game.TraceEvent("score", {{"amount", amount}, {"score", g.g_Score}});
}

void ParticlesBrickScore::Create() {
  score_assigned = 0;
  target_x = g().g_GameWidth / 2;
  ParticleType t;
  t.shape = game->Sprite("spr_pt_star");
  t.size = {0.3, 0.5, 0, 0};
  t.colour = {{255, 255, 0}, {255, 128, 0}, {255, 0, 0}};
  t.alpha = {1, 0.5, 0};
  t.speed = {1, 1, 0, 0};
  t.direction = {0, 359, 0, 0};
  t.additive = true;
  t.life = {10, 20};
  Build(-3, t, {x, y, x, y});
  game->particles.Stream(emitter, type, 2);
  SetTimer(0, 2);
}

void ParticlesBrickScore::Step() {
  // A spark cut short here delivers nothing; its amount stays queued until Controller::Create
  // clears g_ScoreAdd.
  if (g().g_ExitGame != 0) {
    Destroy();
    return;
  }
  // Cleared at once, so the flight starts only once.
  if (status == 1) {
    status = 0;
    tween = game->tweens.Start({.target = Self(),
                                .property = TweenProperty::Position,
                                .from = {x, y},
                                .to = {target_x, target_y},
                                .seconds = 1,
                                .ease = Ease::QuadOut});
    // Once there, the trail dies out and the spark goes with its last particle.
    game->tweens.OnFinish(tween, [this] { game->particles.Stream(emitter, type, 0); });
  }
  game->particles.SetRegion(emitter, {x, y, x, y});
  // The ease slows towards the end: from 480 units away, under 5 remain after about 0.9 s, so the
  // score counts just before the tween finishes.
  if (score_assigned == 0 && Distance(x - target_x, y - target_y) < 5) Deliver();
}

void ParticlesBrickScore::Deliver() {
  score_assigned = 1;
  Globals& gl = g();
  if (!gl.g_ScoreAdd.empty()) {
    gl.g_ScoreShow += gl.g_ScoreAdd.front();
    gl.g_ScoreAdd.pop_front();
  }
  // Controller::Draw takes 0.05 off per draw, so the number shrinks from 2.2 to 1.2 in 20 draws.
  if (auto* c = game->world.Find<Controller>()) c->miniscale = 1;
  PlaySfx(*game, "snd_ScorePointIncrease");
}

}  // namespace nubo
