// Brick: a target in the wall. Its code (1..13) picks its picture and its behaviour: eight plain
// kinds, silver (two hits), gold (never by ball or bullet), bomb (takes its neighbours), electric
// (releases a row discharge) and spinner (catches the ball). Destruction, by whatever means, runs
// once: it scores, may drop a bonus and bursts its particles.
//
// Whoever destroys a brick says why, so that the score and the trace know: the hit rules do it
// themselves, a bomb or an electric row says "bomb" or "electric", the bottom limit "limit",
// the boss clear's flight "clear". The scene's end removes bricks without any destruction.
#pragma once

#include "core/Entity.h"
#include "core/Tween.h"

namespace nubo {

enum BrickCode : int {
  BRICK_NONE = 0,
  // 1..8: the plain kinds
  BRICK_SILVER = 9,
  BRICK_GOLD = 10,
  BRICK_BOMB = 11,
  BRICK_ELECTRIC = 12,
  BRICK_SPINNER = 13,
};

inline constexpr double kBrickBottomLimit = 704;

class Brick : public Kind<Brick> {
 public:
  static constexpr const char* kKindName = "Brick";
  // The wall stands behind the fog (BGFogEffect::kDepth), which veils it and the backdrop but
  // nothing that moves in play: those draw at the default depth 0 or in front of it.
  static constexpr int kDepth = 20;

  int code = 1;
  int hit = 0;                   // silver: ball and bullet hits; spinner: bullet hits
  int shot_by_bullet = 0;        // the destroying hit came from a bat bullet: it scores 25
  int destroy_from_y_limit = 0;  // removed at the bottom limit: no score, bonus or blast
  TweenId tween, tween1;         // the boss clear's wobble and flight
  int tween_repeated = 0;        // wobble turns counted, 1..10
  double shine = 0;  // silver and gold: frames per frame of the shine under way; 0 at rest

  // Sets the code, the picture and the animation; called right after creation.
  void SetCode(int c);
  bool IsPlain() const { return code >= 1 && code <= 8; }
  bool IsHard() const { return code == BRICK_SILVER || code == BRICK_GOLD; }

  // The hit rules. A hit that destroys the brick runs its destruction. The spinner's catch is
  // the ball's own business: a spinner's HitByBall is the release, which destroys it.
  void HitByBall();
  void HitByBullet();
  // Destroys the brick for `cause` ("ball", "bullet", "bomb", "electric", "limit", "clear").
  // A brick already destroyed stays as it is.
  void DestroyBy(const char* cause);
  const char* Cause() const { return cause_; }

  void Create() override;
  void Step() override;
  void Destroyed() override;  // the destruction

 private:
  void Shine();
  void StartBossClear();
  const char* cause_ = nullptr;
};

}  // namespace nubo
