/*
 * Runs attacks in which a robot throws its half of the boss ring, cell by cell. BeginAttack raises
 * the attack flags and refills a budget of 81 cells. While the attack lasts, AnimationEnd calls
 * BuildRing, which asks CellCode what belongs in the next cell and launches at most one brick.
 * When the budget runs out, the attack ends and the cell index returns to 0.
 */
#include "opponents/EnemyRobotBoss.h"

#include "core/Game.h"
#include "effects/ParticlesRobotSmoke.h"
#include "gameplay/Brick.h"
#include "opponents/BrickRobot.h"

namespace nubo {

void EnemyRobotBoss::Create() {
  Setup(RobotLook());
  energy = 15 + 3 * g().g_EnemyKilledIncrease;
  create_brick = Seconds(game->rng().IntRange(1, 3));
  create_bricks_max = kPatternCells;
}

void EnemyRobotBoss::Step() {
  BuilderStep();
}

void EnemyRobotBoss::BeginAttack() {
  create_brick = Seconds(game->rng().IntRange(10, 15));
  g().g_EnemyRobotAttack = 1;
  attack = 1;
  ShowAttack();
  create_bricks_max = kPatternCells;
}

void EnemyRobotBoss::AnimationEnd() {
  if (status != 2) return;
  if (Attacking())
    BuildRing();
  else if (GettingHit())
    AfterHit();
}

int EnemyRobotBoss::CellCode(int i) const {
  const Globals& gl = g();
  if (i < 0 || i >= kPatternCells) return BRICK_NONE;
  const auto at = static_cast<std::size_t>(i);
  int code = robot_lr == 0 ? gl.g_BossPatternL[at] : gl.g_BossPatternR[at];
  // Comes before the silver upgrade, so an empty cell stays empty in later waves too.
  if (code < 1 || code > BRICK_SPINNER) return BRICK_NONE;
  // Later waves build the ring harder, the left half first.
  if (gl.g_EnemyKilledIncrease >= (robot_lr == 0 ? 2 : 3)) code = BRICK_SILVER;
  return code;
}

void EnemyRobotBoss::BuildRing() {
  const double lx = x, ly = y + SpriteHeight() / 2;
  while (create_bricks_max > 0) {
    const int i = bricks_to_create_index;
    const int code = CellCode(i);
    // Empty and taken cells are skipped without costing a pass.
    const bool launched =
        code != BRICK_NONE && ThrowBrick(*game, lx, ly, CellX(i), CellY(i), code, true);
    ++bricks_to_create_index;
    // Counts cells looked at, not bricks thrown: a budget of 81 reaches 0 just after cell 80, even
    // if that cell launched nothing.
    if (--create_bricks_max == 0) {
      attack = 0;
      Stand();
      bricks_to_create_index = 0;
      return;
    }
    if (launched) return;
  }
}

void EnemyRobotBoss::Smoke(bool /*by_ball*/) {
  if (robot_first_hit == 0) {
    auto* smoke = game->world.Create<ParticlesRobotSmoke>(x, y);
    game->particles.SetDepth(smoke->system, depth + 1);
    robort_smoke_part = smoke->Self();
  } else {
    TellSmoke(6);
  }
}

}  // namespace nubo
