/*
 * Runs a lasting smoke stream: Light builds and starts it, and Step carries out the order in
 * status. Grow raises part_amount, which sets both the puffs per frame and the line's width.
 */
#include "effects/SmokeEffect.h"

#include "core/Game.h"

namespace nubo {

void SmokeEffect::Light(const ColourRamp& colours, double halfWidth) {
  half_width_ = halfWidth;
  ParticleType t;
  t.shape = game->Sprite("spr_pt_smoke");
  t.size = {0.3, 0.5, 0, 0};
  t.colour = colours;
  t.alpha = {0.7, 0.35, 0};
  t.speed = {0.5, 1, 0.1, 1};
  t.direction = {45, 135, 0, 1};
  t.gravity = {0.1, 90};
  t.additive = true;
  t.life = {15, 30};
  Build(0, t, {});
  PlaceRegion();
  game->particles.Stream(emitter, type, part_amount);
  // Step here has no check for an empty system, so the base class's Timer is what ends a stopped
  // smoke.
  SetTimer(0, 2);
}

void SmokeEffect::PlaceRegion() {
  const double w = HalfWidth();
  game->particles.SetRegion(
      emitter, {x - w, y, x + w, y, EmitterShape::Ellipse, EmitterDistribution::Gaussian});
}

void SmokeEffect::Step() {
  if (g().g_ExitGame == 1 || g().g_ExitGame == 2) {
    Destroy();
    return;
  }
  switch (status) {
    case 5:
      stopped_ = true;
      // A rate of 0 adds no puffs but lets the living ones finish.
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

void SmokeEffect::Grow(int steps) {
  // A smoke that was stopped stays stopped: its owner is gone.
  if (stopped_) return;
  // From 1 puff and a half width of 10, status 7 gives 3 puffs and 12.
  part_amount += steps;
  PlaceRegion();
  game->particles.Stream(emitter, type, part_amount);
}

}  // namespace nubo
