/*
 * Runs a brick from its placement in the wall to its destruction. Ball and bullet hits, a
 * neighbouring bomb, the row discharge, the bottom limit and the boss clear all end in DestroyBy,
 * which notes the cause, and Destroyed then deals out score, bonus, sound and particles. The flags
 * that Destroyed reads must therefore be set before DestroyBy is called. In the boss clear, Step
 * starts a wobble whose counted turns lead to a flight, and the end of that flight destroys the
 * brick.
 */
#include "gameplay/Brick.h"

#include <cmath>

#include "audio/Sfx.h"
#include "core/Game.h"
#include "effects/BGFogEffect.h"
#include "effects/ParticlesBrickBombExplode.h"
#include "effects/ParticlesBrickBreak.h"
#include "gameplay/Bonus.h"
#include "gameplay/BrickElectroEffect.h"
#include "gameplay/ParticlesBrickScore.h"
#include "gameplay/Wall.h"

namespace nubo {

static_assert(Brick::kDepth > BGFogEffect::kDepth && BGFogEffect::kDepth > 0,
              "the fog lies between the wall and what moves in play");

namespace {
constexpr double kRunSpeed = 0.3;  // bomb, electric and spinner, frames per frame
}  // namespace
namespace {

// Indexed by the brick's code. Entry 0 is null because codes start at 1, and SetCode's range check
// keeps it from being used.
const char* const kPictures[] = {
    nullptr,         "spr_BrickRed",  "spr_BrickOrange",  "spr_BrickYellow",  "spr_BrickGreen",
    "spr_BrickTeal", "spr_BrickBlue", "spr_BrickViolet",  "spr_BrickPink",    "spr_BrickSilver",
    "spr_BrickGold", "spr_BrickBomb", "spr_BrickElectro", "spr_BrickSpinner",
};

constexpr double kShineSpeed = 0.4;  // frames per frame
constexpr double kWobbleDegrees = 2;
constexpr double kWobbleSeconds = 0.1;  // each way
constexpr int kWobbleTurns = 10;        // counted from 1: nine turns before the flight
constexpr double kFlightSeconds = 2, kFlightLatestStart = 1.2;
constexpr double kFlightX = 320, kFlightY = -200;

void PlaySound(Game& game, const char* name) {
  PlaySfx(game, name);
}

}  // namespace

// The position arrives unscaled and is multiplied by the screen ratios once, so the start and
// previous positions are reset to match. Both tweens are made idle here and given their motion
// only at the boss clear.
void Brick::Create() {
  const Globals& gl = g();
  depth = kDepth;
  x *= gl.g_GameRatioX;
  y *= gl.g_GameRatioY;
  xstart = xprevious = x;
  ystart = yprevious = y;
  image_xscale = gl.g_GameRatioX;
  image_yscale = gl.g_GameRatioY;

  tween = game->tweens.Create({.target = Self(), .property = TweenProperty::Angle});
  tween1 = game->tweens.Create({.target = Self(), .property = TweenProperty::Position});
  // The count starts at 1, so the ninth turn brings it to 10 and starts the flight from where the
  // brick stands. Later turns stop at the first check, so the flight is not restarted.
  game->tweens.OnTurn(tween, [this] {
    if (tween_repeated < 1 || tween_repeated >= kWobbleTurns) return;
    if (++tween_repeated < kWobbleTurns) return;
    image_angle = 0;
    game->tweens.Restart(tween1, {.target = Self(),
                                  .property = TweenProperty::Position,
                                  .from = {x, y},
                                  .to = {kFlightX, kFlightY},
                                  .seconds = kFlightSeconds,
                                  .delay = game->rng().Range(0, kFlightLatestStart),
                                  .ease = Ease::QuartIn});
  });
  game->tweens.OnFinish(tween1, [this] { DestroyBy("clear"); });
  SetCode(code);
}

// A code outside 1..13 changes nothing; the brick keeps its former code and picture.
void Brick::SetCode(int c) {
  if (c < 1 || c > BRICK_SPINNER) return;
  code = c;
  sprite_index = game->Sprite(kPictures[c]);
  image_index = 0;
  shine = 0;
  // The silver and gold shine is played by hand, once per hit; the other specials run always.
  const bool runs = c == BRICK_BOMB || c == BRICK_ELECTRIC || c == BRICK_SPINNER;
  image_speed = runs ? kRunSpeed : 0;
}

// A hit during a shine starts it again from the first frame; Step advances it.
void Brick::Shine() {
  image_index = 0;
  shine = kShineSpeed;
}

void Brick::HitByBall() {
  if (!Alive()) return;
  switch (code) {
    case BRICK_SILVER:
      // Bullets add to the same count, so one ball hit and one bullet together break a silver
      // brick.
      if (++hit >= 2)
        DestroyBy("ball");
      else
        Shine();
      break;
    case BRICK_GOLD:
      Shine();
      break;
    default:  // a spinner only gets here when it lets the ball go, which breaks it
      DestroyBy("ball");
      break;
  }
}

void Brick::HitByBullet() {
  if (!Alive()) return;
  int hits_needed = 1;
  switch (code) {
    case BRICK_GOLD:
      Shine();
      return;
    case BRICK_SILVER:
      hits_needed = 2;
      break;
    case BRICK_SPINNER:
      hits_needed = 5;
      break;
    default:
      break;
  }
  // A spinner takes hits one to four without any visible sign and breaks on the fifth.
  if (++hit < hits_needed) {
    if (code == BRICK_SILVER) Shine();
    return;
  }
  shot_by_bullet = 1;
  DestroyBy("bullet");
}

// The first cause stands. Adjoining bombs, which each try to destroy the other, rely on this check
// to end their chain.
void Brick::DestroyBy(const char* cause) {
  if (!Alive()) return;
  cause_ = cause;
  Destroy();
}

void Brick::StartBossClear() {
  // Leaving 0 also keeps Step from starting the wobble again on the next frame.
  tween_repeated = 1;
  game->tweens.Restart(tween, {.target = Self(),
                               .property = TweenProperty::Angle,
                               .from = -kWobbleDegrees,
                               .to = kWobbleDegrees,
                               .seconds = kWobbleSeconds,
                               .mode = TweenMode::BackAndForth});
}

void Brick::Step() {
  if (shine > 0) {
    // At 0.4 a frame, a strip of 10 pictures shines for about 25 frames.
    image_index += shine;
    if (image_index >= FrameCount()) {
      image_index = 0;
      shine = 0;
    }
  }
  const Globals& gl = g();
  if (gl.g_GameState == STATE_PLAY) {
    if (y >= kBrickBottomLimit) {
      // Makes Destroyed skip the reward, so the penalty below is the only score change.
      destroy_from_y_limit = 1;
      // A nearly empty score is not taken below zero.
      if (gl.g_Score >= 100) GameScoreAdd(*game, -100, x, y);
      DestroyBy("limit");
      return;
    }
    // Hit counts don't matter here: gold and silver bricks go at once.
    if (game->world.PlaceMeeting<BrickElectroEffect>(*this, x, y)) DestroyBy("electric");
  } else if (gl.g_GameState == STATE_BOSS_CLEAR && tween_repeated == 0) {
    StartBossClear();
  }
}

void Brick::Destroyed() {
  // The tween callbacks hold this brick's pointer, so the tweens go with it.
  game->tweens.Destroy(tween);
  game->tweens.Destroy(tween1);
  const Globals& gl = g();
  // The fallback covers a destruction that did not come through DestroyBy and so left no cause.
  const char* by = cause_ ? cause_ : gl.g_GameState == STATE_BOSS_CLEAR ? "clear" : "ball";
  game->TraceEvent("brick_destroyed", {{"code", code}, {"x", x}, {"y", y}, {"by", by}});
  // The boss clear sweeps the wall away: nothing is earned and nothing bursts.
  if (gl.g_GameState == STATE_BOSS_CLEAR) return;

  if (!destroy_from_y_limit) {
    GameCreateBonus(*game, x, y);
    GameScoreAdd(*game, shot_by_bullet ? 25 : 100, x, y);
    switch (code) {
      case BRICK_BOMB: {
        PlaySound(*game, "snd_BrickBomb");
        game->world.Create<ParticlesBrickBombExplode>(x, y);
        const double w = kCellWidth * gl.g_GameRatioX, h = kCellHeight * gl.g_GameRatioY;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            // Skips the bomb's own cell, leaving the eight around it.
            if (dx == 0 && dy == 0) continue;
            // A neighbour that is itself a bomb goes off in turn, from inside this call.
            if (Brick* n = game->world.AtPoint<Brick>(x + dx * w, y + dy * h)) n->DestroyBy("bomb");
          }
        break;
      }
      case BRICK_ELECTRIC:
        // Only the height counts: the effect's Create replaces x with the wall's left edge.
        game->world.Create<BrickElectroEffect>(x, y - 5);
        PlaySound(*game, "snd_BrickElectric");
        break;
      default:
        PlaySound(*game, "snd_BrickBreak");
        break;
    }
  }
  // A bomb has its own blast instead of fragments.
  if (code != BRICK_BOMB) {
    // A brick removed at the bottom limit gets here too, so it still bursts into fragments.
    const Colour colour = game->graphics().ColourAt(static_cast<int>(std::lround(x)),
                                                    static_cast<int>(std::lround(y)));
    game->world.Create<ParticlesBrickBreak>(x, y)->Burst(colour);
  }
}

}  // namespace nubo
