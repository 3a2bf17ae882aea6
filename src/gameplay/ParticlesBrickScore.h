// The score protocol and its score spark.
//
// Whatever scores (a brick, a robot, a boss, the UFO) calls GameScoreAdd: the amount goes into
// g_Score at once and waits in g_ScoreAdd, and a spark flies from the scorer to the score
// display. Each spark that arrives moves the OLDEST waiting amount into g_ScoreShow, so the
// display counts the amounts in the order they were scored whatever order the sparks arrive
// in, and catches up with g_Score when the last one lands.
#pragma once

#include "core/Tween.h"
#include "effects/ParticleEffect.h"

namespace nubo {

class ParticlesBrickScore : public Kind<ParticlesBrickScore, ParticleEffect> {
 public:
  static constexpr const char* kKindName = "ParticlesBrickScore";

  int status = 0;                        // 1: its creator asks for the flight
  int score_assigned = 0;                // 1 once it has delivered
  double target_x = 320, target_y = 24;  // the score display
  TweenId tween;

  void Create() override;
  void Step() override;

 private:
  void Deliver();
};

// Adds `amount` to the score and sends its spark from (x, y).
void GameScoreAdd(Game& game, long long amount, double x, double y);

}  // namespace nubo
