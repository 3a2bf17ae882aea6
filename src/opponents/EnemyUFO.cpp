/*
 * Brings a UFO into play, flies it along its path and takes it out again, either shot down or
 * faded away. UfoStep creates it when the wait runs out; Create chooses path, speed and lifetime
 * and starts the fade-in and the hum. From then on Step moves it and, while ufo_time is above
 * zero, handles the brick drops and the cycle of hit and blink. Die and Leave both end in
 * Destroyed, which releases the tweens, the hum and the smoke, so cleanup belongs there.
 */
#include "opponents/EnemyUFO.h"

#include <algorithm>
#include <cmath>

#include "audio/Sfx.h"
#include "core/Game.h"
#include "effects/ParticlesEnemyDie2.h"
#include "effects/ParticlesUfoSmoke.h"
#include "gameplay/Brick.h"
#include "gameplay/ParticlesBrickScore.h"
#include "gameplay/PlayerBatFireBullet.h"
#include "gameplay/Wall.h"
#include "opponents/Blink.h"
#include "opponents/UfoPaths.h"

namespace nubo {

namespace {

// The fade in and the fade out take this long, and bounce on the way.
constexpr double kFadeSeconds = 6;
constexpr int kHumFadeInMs = 3000;
// A second shorter than the six-second fade of the picture, so the hum is already silent when the
// UFO goes.
constexpr int kHumFadeOutMs = 5000;

}  // namespace

// Adding a cell after the floor steps past the edge just found: 2.5 cells across gives 3, while
// exactly 3 gives 4. The same rounding applies downwards, but only x is clamped.
Point UfoDropPoint(double x, double y) {
  const double x1 = kCellWidth * std::floor(x / kCellWidth) + kCellWidth;
  const double y1 = kCellHeight * std::floor(y / kCellHeight) + kCellHeight;
  // A UFO over the last column's right half would drop into the side wall.
  const double last = kCellWidth * kWallColumns;
  return {std::clamp(x1, kCellWidth, last), y1};
}

void UfoStep(Game& game) {
  Globals& g = game.g;
  // A negative wait keeps the UFO away for as long as it stays negative; a wait of 0 or 1 sends
  // one on this call.
  if (g.g_LineCounter < 160 || g.g_EnemyUfoAppearDelay < 0 || g.g_EnemyBossModeOnOff != 0 ||
      game.world.Exists<EnemyUFO>())
    return;
  if (--g.g_EnemyUfoAppearDelay <= 0) {
    g.g_EnemyUfoAppearDelay = game.rng().IntRange(30, 60) * game.FrameRate();
    // At the origin: its flight path puts it in place at once.
    game.world.Create<EnemyUFO>(0, 0);
  }
}

void EnemyUFO::Create() {
  Random& rng = game->rng();
  const int fps = game->FrameRate();
  SetSprite(game->Sprite("spr_EnemyUFO"));
  image_xscale = image_yscale = kScale;
  image_speed = 0.3;
  // In front of the wall, so that a UFO over bricks is seen; its smoke goes just behind it.
  depth = -1;
  energy = kEnergy;
  ufo_time = rng.IntRange(25, 40) * fps;
  rand_create_brick = rng.IntRange(2, 5) * fps;
  ufo_get_hit = 0;
  robot_invulnerable = 2 * fps;
  ufo_first_hit = 0;

  const int p = rng.Int(kUfoPathCount - 1);
  const double speed = kSpeeds[rng.Int(2)];
  Fly(p, speed);

  image_alpha = 0;
  tween = game->tweens.Start({.target = Self(),
                              .property = TweenProperty::Alpha,
                              .from = 0,
                              .to = 1,
                              .seconds = kFadeSeconds,
                              .ease = Ease::BounceInOut});
  tween1 = game->tweens.Create(BlinkTween(Self()));

  if (g().g_SFXOnOff) {
    snd = game->audio().Play(game->Sound("snd_EnemyUFO"), kSoundPriority, /*loop=*/true);
    game->audio().Fade(snd, 0, 0);
    game->audio().Fade(snd, 1, kHumFadeInMs);
  }
  game->TraceEvent("ufo_spawn", {{"path", path}, {"speed", speed}});
}

void EnemyUFO::Fly(int path_index, double speed) {
  path = std::clamp(path_index, 0, kUfoPathCount - 1);
  follower.Start(UfoPath(path), speed);
  const Point p = follower.Position();
  x = p.x;
  y = p.y;
}

void EnemyUFO::Step() {
  follower.Advance();
  const Point p = follower.Position();
  x = p.x;
  y = p.y;

  // The stay ends when ufo_time reaches 0 or a boss wave cuts it short. Either way the second
  // branch calls Leave once, because Leave sets ufo_time to -1 and neither branch holds after
  // that. The path is still followed during the fade.
  if (ufo_time > 0 && g().g_EnemyBossModeOnOff == 0) {
    --ufo_time;
    DropBrick();
    if (ufo_get_hit == 0) TakeHits();
    if (!Alive()) return;
    if (ufo_get_hit == 1) Blink();
  } else if (ufo_time >= 0) {
    Leave();
  }
}

void EnemyUFO::DropBrick() {
  if (rand_create_brick > 0) {
    --rand_create_brick;
    return;
  }
  Random& rng = game->rng();
  const int fps = game->FrameRate();
  const Point at = UfoDropPoint(x, y);
  const int code = rng.IntRange(1, 12);
  // Steps of half a second: at 60 frames a second a draw of 2, 3 or 4 gives 60, 90 or 120 frames.
  rand_create_brick = rng.IntRange(2, 4) * fps / 2;
  if (game->world.PlaceMeeting<Brick>(*this, at.x, at.y) == nullptr &&
      g().g_LevelScrollYesNo == 0) {
    GameNuboChooseBrick(*game, code, at.x, at.y);
  } else {
    // Not lost: tried again a moment later, wherever the UFO is by then.
    rand_create_brick = fps / 4;
  }
}

void EnemyUFO::TakeHits() {
  PlayerBatFireBullet* bullet = game->world.PlaceMeeting<PlayerBatFireBullet>(*this, x, y);
  if (!bullet) return;
  bullet->Destroy();
  ufo_get_hit = 1;
  --energy;
  game->tweens.Restart(tween1, BlinkTween(Self()));
  // From full energy the first hit starts the smoke, the second to fifth signal it, and the sixth
  // kills.
  if (energy > 0) {
    if (ufo_first_hit == 0) {
      ufo_first_hit = 1;
      auto* smoke = game->world.Create<ParticlesUfoSmoke>(x, y);
      smoke->owner = Self();
      game->particles.SetDepth(smoke->system, depth + 1);
      ufo_smoke_part = smoke->Self();
    } else {
      TellSmoke(6);
    }
    PlaySfx(*game, "snd_EnemyUFOGetHit");
  } else {
    Die();
  }
}

// Runs from the frame of the hit itself. At 60 frames a second robot_invulnerable falls from 120
// to 0 over 120 calls, and Step asks TakeHits again on the frame after that.
void EnemyUFO::Blink() {
  if (--robot_invulnerable > 0) return;
  game->tweens.Stop(tween1);
  image_alpha = 1;
  robot_invulnerable = 2 * game->FrameRate();
  ufo_get_hit = 0;
}

void EnemyUFO::Die() {
  game->world.Create<ParticlesEnemyDie2>(x, y);
  GameScoreAdd(*game, kKillScore, x, y);
  game->TraceEvent("ufo_killed");
  PlaySfx(*game, "snd_EnemyExplosion1");
  Destroy();  // Destroyed tells the smoke to stop and stops the hum
}

void EnemyUFO::Leave() {
  ufo_time = -1;
  // A blink under way would fight the fade for the UFO's opacity to the end.
  game->tweens.Stop(tween1);
  ufo_get_hit = 0;
  game->tweens.Restart(tween, {.target = Self(),
                               .property = TweenProperty::Alpha,
                               .from = 1,
                               .to = 0,
                               .seconds = kFadeSeconds,
                               .ease = Ease::BounceInOut});
  // The callback holds a bare pointer to this UFO, so Destroyed has to destroy the tween along
  // with it.
  game->tweens.OnFinish(tween, [this] { Destroy(); });
  if (snd != 0) game->audio().Fade(snd, 0, kHumFadeOutMs);
  TellSmoke(5);
  game->TraceEvent("ufo_leave");
}

void EnemyUFO::TellSmoke(int status) {
  // Before the first hit there is no smoke; the lookup then gives null and the call does nothing.
  if (auto* smoke = game->world.Get<ParticlesUfoSmoke>(ufo_smoke_part)) smoke->status = status;
}

void EnemyUFO::SceneEnd() {
  if (snd != 0) game->audio().Stop(snd);
  snd = 0;
}

void EnemyUFO::Destroyed() {
  game->tweens.Destroy(tween);
  game->tweens.Destroy(tween1);
  if (snd != 0) game->audio().Stop(snd);
  snd = 0;
  TellSmoke(5);
}

}  // namespace nubo
