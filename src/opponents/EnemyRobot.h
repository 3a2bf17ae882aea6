// EnemyRobot: a brick-laying robot. The play controller sends one, two or three at a time; each
// flies in to its hover place, and every 10 to 15 seconds throws a row of bricks of one kind into
// the wall, one brick per pass of its throwing animation, left to right, skipping taken cells.
// The ball costs it 4 points and a bat bullet 1; it can only be hurt while it stands, and after
// a hit it blinks, safe, for 2 seconds. Each robot killed scores 1000 and brings the boss wave
// one kill nearer.
//
// Opponent holds what robots, robot bosses and the boss share: the flight in, damage only while
// standing, the hit animation followed by blinking safety, the smoke lit at the first damage,
// and the death burst with its score. It is no kind of its own: a robot boss is not a robot.
#pragma once

#include "core/Entity.h"
#include "core/Tween.h"
#include "platform/Handle.h"

namespace nubo {

class Opponent : public Entity {
 public:
  static constexpr double kStartX = 320, kStartY = -256;  // out of sight above the field
  static constexpr int kBallDamage = 4, kBulletDamage = 1;
  static constexpr double kEntrySeconds = 2;
  static constexpr double kSafeSeconds = 2;  // blinking after a hit

  int status = 0;              // = 0 // 0 created, 1 flying in, 2 active
  double x2 = 0, y2 = 0;       // = 0, 0 // hover place
  int energy = 10;             // hit points
  int create_brick = 0;        // frames of standing until the next attack
  int attack = 0;              // = 0 // 1 from the start to the end of an attack
  int create_bricks_max = 9;   // what is left to do in the current attack
  int robot_invulnerable = 0;  // = 0 // frames of blinking safety left
  int robot_first_hit = 0;     // = 0 // 1 once it has taken damage
  Handle robort_smoke_part;    // = none // its smoke (the boss: its fire)
  TweenId tween;               // the flight in, then the blinking

  // Finish of the flight in: from now on it acts.
  void GameNuboCallbackRobot() { status = 2; }
  bool Standing() const { return sprite_index == spr_stand_; }
  bool Attacking() const { return sprite_index == spr_attack_; }
  bool GettingHit() const { return sprite_index == spr_hit_; }

  void Destroyed() override;

 protected:
  // What tells the three apart.
  struct Look {
    const char* stand;
    const char* attack;
    const char* hit;
    const char* enter_sound;
    const char* hit_sounds[2];  // one of them, with equal chance; the second may be null
    const char* explosion_sound;
    long long score;
  };
  void Setup(const Look& look);
  // Robots and robot bosses look, sound and score alike.
  static const Look& RobotLook();
  void StartEntry(double delay_seconds);
  void Stand();
  void ShowAttack();
  void ShowHit();
  // The damage test of a standing, unguarded opponent: true when something hit it.
  bool TakeDamage();
  void CountDownSafety();
  // A builder's frame: its entry, then, standing, the wait for its next attack, which begins
  // only while the wall is still, and otherwise the damage it takes or its safety running out.
  void BuilderStep();
  virtual void BeginAttack() {}
  // End of the hit animation: standing again, and safe for a while.
  void AfterHit();
  // Lights the smoke or fire behind it on the first damage; makes it grow on later damage.
  virtual void Smoke(bool by_ball) = 0;
  virtual void Died(bool /*by_ball*/) {}
  void TellSmoke(int code);
  int Seconds(int s) const;

 private:
  void Die(bool by_ball);

  Look look_{};
  SpriteId spr_stand_ = kNoSprite, spr_attack_ = kNoSprite, spr_hit_ = kNoSprite;
};

class EnemyRobot : public Kind<EnemyRobot, Opponent> {
 public:
  static constexpr const char* kKindName = "EnemyRobot";
  static constexpr int kScore = 1000;

  int brick_x = 0, brick_y = 0;  // = 0, 0 // first column and base y of the current row
  int brick_selected = 0;        // = 0 // brick code of the current row

  void Create() override;
  void Step() override;
  void AnimationEnd() override;

 protected:
  void Smoke(bool by_ball) override;
  void Died(bool by_ball) override;

 private:
  void BeginAttack() override;
  void LayRow();
};

}  // namespace nubo
