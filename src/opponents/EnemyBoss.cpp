/*
 * Runs the boss as a cycle of standing, throwing and being hit, with the current sprite as part of
 * the state. Step counts down to an attack and lets ChooseCell pick a target, the throw animation
 * releases the brick, and AnimationEnd returns to standing, where the next cell is chosen until
 * the tries run out. The brick_created field links these steps, so one pass of the animation
 * releases one brick.
 */
#include "opponents/EnemyBoss.h"

#include <cmath>

#include "core/Game.h"
#include "effects/ParticlesBossFire.h"
#include "gameplay/Brick.h"
#include "opponents/BrickRobot.h"

namespace nubo {

void EnemyBoss::Create() {
  Setup({.stand = "spr_EnemyBossStand",
         .attack = "spr_EnemyBossAttack",
         .hit = "spr_EnemyBossGetHit",
         .enter_sound = "snd_EnemyBossEnter",
         .hit_sounds = {"snd_EnemyBossGetHit", nullptr},
         .explosion_sound = "snd_EnemyExplosion2",
         .score = kScore});
  x2 = kHoverX;
  y2 = kHoverY;
  // A ball hit costs 4, so six leave 1 point and the seventh kills.
  energy = kEnergy;
  create_brick = Seconds(1);
  create_bricks_max = kTries;
}

void EnemyBoss::Step() {
  if (status == 0) {
    StartEntry(0);
    return;
  }
  if (status != 2) return;
  if (Standing()) {
    if (attack == 0) {
      --create_brick;
      // While the wall scrolls the count runs on below zero, so the attack starts on the first
      // still frame.
      if (create_brick < 0 && g().g_LevelScrollYesNo == 0) {
        create_brick = Seconds(game->rng().IntRange(3, 5));
        create_bricks_max = kTries;
        attack = 1;
      } else if (robot_invulnerable == 0) {
        TakeDamage();
        // TakeDamage may have destroyed the boss, and then nothing below may run.
        if (!Alive()) return;
      } else {
        CountDownSafety();
      }
    }
    if (attack == 1 && create_bricks_max > 0 && brick_created == 0) ChooseCell();
  } else if (Attacking() && brick_created == 1) {
    // The brick leaves four frames before the end of the throw.
    if (static_cast<int>(std::floor(image_index)) == FrameCount() - 4) {
      ThrowBrick(*game, x, y + SpriteHeight() / 2, brick_x, brick_y, brick_selected, false);
      // The same whole frame can show for several steps; leaving state 1 prevents a second throw.
      brick_created = 2;
    }
  }
}

void EnemyBoss::ChooseCell() {
  Globals& gl = g();
  Random& rng = game->rng();
  while (create_bricks_max > 0 && brick_created == 0) {
    // Int includes its upper bound: x runs from 64 to 576 and y from 416 to 608, just below the
    // ring's last row at 384.
    const int cx = 64 + 64 * rng.Int(8);
    const int cy = 416 + 32 * rng.Int(6);
    const int top = gl.g_EnemyKilledIncrease >= 3 || gl.g_LineCounter > 160 ? 9 : 8;
    const int code = 1 + rng.Int(top - 1);
    const bool free = !game->world.AtPoint<Brick>(cx, cy) &&
                      !game->world.AtPoint<BrickRobot>(cx, cy) && cx != brick_x_prev &&
                      cy != brick_y_prev;
    if (free) {
      brick_created = 1;
      brick_x = brick_x_prev = cx;
      brick_y = brick_y_prev = cy;
      brick_selected = code;
    }
    if (--create_bricks_max <= 0) {
      // The last try of an attack only ever marks its cell as the one to keep away from.
      attack = 0;
      // Clearing the choice also skips ShowAttack below, so 10 tries give at most nine bricks.
      brick_created = 0;
    }
  }
  if (brick_created == 1) ShowAttack();
}

void EnemyBoss::AnimationEnd() {
  if (status != 2) return;
  if (Attacking()) {
    brick_created = 0;
    Stand();
    if (create_bricks_max <= 0) attack = 0;
  } else if (GettingHit()) {
    AfterHit();
  }
}

void EnemyBoss::Smoke(bool by_ball) {
  if (robot_first_hit == 0) {
    auto* fire = game->world.Create<ParticlesBossFire>(x, y);
    game->particles.SetDepth(fire->system, depth + 1);
    robort_smoke_part = fire->Self();
  } else {
    TellSmoke(by_ball ? 7 : 6);
  }
}

}  // namespace nubo
