/*
 * Drives an opponent from its flight in to its death, and adds the robot that lays whole rows.
 * Setup prepares sprites and tween, StartEntry flies it in, and the tween's finish sets status 2,
 * which lets the step and animation code act. From then on the sprite decides what happens: damage
 * and countdowns run only while standing, and AnimationEnd leads back there. One tween serves both
 * the flight and the blinking.
 */
#include "opponents/EnemyRobot.h"

#include "audio/Sfx.h"
#include "core/Game.h"
#include "effects/ParticlesEnemyDie1.h"
#include "effects/ParticlesEnemyDie2.h"
#include "effects/ParticlesRobotSmoke.h"
#include "gameplay/Ball.h"
#include "gameplay/ParticlesBrickScore.h"
#include "gameplay/PlayerBatFireBullet.h"
#include "gameplay/Wall.h"
#include "opponents/Blink.h"
#include "opponents/BrickRobot.h"

namespace nubo {

// ---- what every opponent shares ----

int Opponent::Seconds(int s) const {
  return s * game->FrameRate();
}

// Must run before the first Step: StartEntry restarts the tween made here and plays the sound from
// the stored look.
void Opponent::Setup(const Look& look) {
  look_ = look;
  // Opponents hover in front of the wall, also of lines fed in after they came.
  depth = -1;
  spr_stand_ = game->Sprite(look.stand);
  spr_attack_ = game->Sprite(look.attack);
  spr_hit_ = game->Sprite(look.hit);
  // Wherever it was made, it comes in from above the field.
  x = kStartX;
  y = kStartY;
  Stand();
  tween = game->tweens.Create(
      {.target = Self(), .property = TweenProperty::Position, .from = {x, y}, .to = {x, y}});
}

// Reads x2 and y2, so the hover place must be set before the first Step. Status 1 then holds Step
// idle until the flight ends.
void Opponent::StartEntry(double delay_seconds) {
  game->tweens.Restart(tween, {.target = Self(),
                               .property = TweenProperty::Position,
                               .from = {x, y},
                               .to = {x2, y2},
                               .seconds = kEntrySeconds,
                               .delay = delay_seconds,
                               .ease = Ease::BackOut});
  game->tweens.OnFinish(tween, [this] { GameNuboCallbackRobot(); });
  PlaySfx(*game, look_.enter_sound, 10);
  status = 1;
}

void Opponent::Stand() {
  SetSprite(spr_stand_);
  image_index = 0;
  image_speed = 0.2;
}

void Opponent::ShowAttack() {
  SetSprite(spr_attack_);
  image_index = 0;
  image_speed = 0.5;
}

void Opponent::ShowHit() {
  SetSprite(spr_hit_);
  image_index = 0;
  image_speed = 0.3;
}

// If ball and bullet overlap it together, only the ball counts. Surviving switches to the hit
// sprite, which ends Standing(), so a lasting overlap is not charged again each frame.
bool Opponent::TakeDamage() {
  const bool by_ball = game->world.PlaceMeeting<Ball>(*this, x, y) != nullptr;
  // A bullet flies on through it.
  if (!by_ball && !game->world.PlaceMeeting<PlayerBatFireBullet>(*this, x, y)) return false;
  energy -= by_ball ? kBallDamage : kBulletDamage;
  if (energy > 0) {
    ShowHit();
    Smoke(by_ball);
    // Set after Smoke, which reads 0 here as the order to create the effect.
    robot_first_hit = 1;
    const char* sound = look_.hit_sounds[0];
    if (look_.hit_sounds[1] && game->rng().Int(1) == 1) sound = look_.hit_sounds[1];
    PlaySfx(*game, sound, 10);
  } else {
    Die(by_ball);
  }
  return true;
}

void Opponent::CountDownSafety() {
  if (--robot_invulnerable > 0) return;
  robot_invulnerable = 0;
  game->tweens.Stop(tween);
  // The loop can be stopped at any opacity, so full opacity is restored by hand.
  image_alpha = 1;
}

void Opponent::AfterHit() {
  Stand();
  attack = 0;
  robot_invulnerable = static_cast<int>(kSafeSeconds * game->FrameRate());
  // The flight in is long over: its finish has no business with the blinking.
  game->tweens.ClearHandlers(tween);
  game->tweens.Restart(tween, BlinkTween(Self()));
}

void Opponent::Die(bool by_ball) {
  if (by_ball)
    game->world.Create<ParticlesEnemyDie1>(x, y);
  else
    game->world.Create<ParticlesEnemyDie2>(x, y);
  GameScoreAdd(*game, look_.score, x, y);
  TellSmoke(5);
  Died(by_ball);
  PlaySfx(*game, look_.explosion_sound, 10);
  Destroy();
}

// Does nothing when no smoke was lit, as after a first hit that kills, or when it is already gone.
void Opponent::TellSmoke(int code) {
  if (auto* smoke = game->world.Get<SmokeEffect>(robort_smoke_part)) smoke->status = code;
}

// The tween's finish handler captures this object, so the tween must not outlive it.
void Opponent::Destroyed() {
  game->tweens.Destroy(tween);
  // Whatever takes it away, its smoke stops rising.
  TellSmoke(5);
}

const Opponent::Look& Opponent::RobotLook() {
  static const Look look{.stand = "spr_EnemyRobotStand",
                         .attack = "spr_EnemyRobotAttack",
                         .hit = "spr_EnemyRobotGetHit",
                         .enter_sound = "snd_EnemyRobotApproach",
                         .hit_sounds = {"snd_EnemyRobotGetHit1", "snd_EnemyRobotGetHit2"},
                         .explosion_sound = "snd_EnemyExplosion1",
                         .score = EnemyRobot::kScore};
  return look;
}

// The wait counts standing frames only. If it runs out during a scroll, it goes on below zero and
// the attack begins on the first still frame. An attack begun while blinking freezes the safety
// countdown until the opponent stands again.
void Opponent::BuilderStep() {
  if (status == 0) {
    StartEntry(1);
    return;
  }
  if (status != 2 || !Standing()) return;
  --create_brick;
  if (create_brick < 0 && g().g_LevelScrollYesNo == 0)
    BeginAttack();
  else if (robot_invulnerable == 0)
    TakeDamage();
  else
    CountDownSafety();
}

// ---- the robot ----

void EnemyRobot::Create() {
  Setup(RobotLook());
  // With an increase of 0, 1 and 2 this gives 10, 13 and 16 points, or 3, 4 and 4 ball hits.
  energy = 10 + 3 * g().g_EnemyKilledIncrease;
  create_brick = Seconds(game->rng().IntRange(10, 15));
  create_bricks_max = kWallColumns;
}

void EnemyRobot::Step() {
  BuilderStep();
}

void EnemyRobot::BeginAttack() {
  Globals& gl = g();
  create_brick = Seconds(game->rng().IntRange(10, 15));
  gl.g_EnemyRobotAttack = 1;
  attack = 1;
  ShowAttack();
  brick_selected = 1 + game->rng().Int(7);
  brick_x = 64;
  // Base y runs from 240 to 432; LayRow adds half a cell, so bricks land at 256 to 448.
  brick_y = 240 + 32 * game->rng().Int(6);
}

void EnemyRobot::AnimationEnd() {
  if (status != 2) return;
  if (Attacking())
    LayRow();
  else if (GettingHit())
    AfterHit();
}

// Launches at most one brick per animation pass, trying taken columns in the same call. With 64
// and 128 taken, the first pass throws to 192 and leaves six columns.
void EnemyRobot::LayRow() {
  const double lx = x, ly = y + SpriteHeight() / 2;
  while (create_bricks_max > 0) {
    const double tx = brick_x + (kWallColumns - create_bricks_max) * kCellWidth;
    const double ty = brick_y + kCellHeight / 2;
    const bool launched = ThrowBrick(*game, lx, ly, tx, ty, brick_selected, true) != nullptr;
    // Checked before launched, so the last column closes the attack and refills the counter
    // whether or not it got a brick.
    if (--create_bricks_max == 0) {
      attack = 0;
      Stand();
      create_bricks_max = kWallColumns;
      return;
    }
    if (launched) return;
  }
}

void EnemyRobot::Smoke(bool by_ball) {
  if (robot_first_hit == 0) {
    auto* smoke = game->world.Create<ParticlesRobotSmoke>(x, y);
    game->particles.SetDepth(smoke->system, depth + 1);
    robort_smoke_part = smoke->Self();
  } else {
    TellSmoke(by_ball ? 7 : 6);
  }
}

void EnemyRobot::Died(bool by_ball) {
  ++g().g_EnemyKilled;
  game->TraceEvent("robot_killed", {{"by", by_ball ? "ball" : "bullet"}});
}

}  // namespace nubo
