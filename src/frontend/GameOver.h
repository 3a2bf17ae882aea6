// GameOver: the game-over screen. Until the high-score table exists it shows the final score
// and, after three seconds, starts a new game, so that game follows game.
#pragma once

#include "core/Entity.h"

namespace nubo {

class GameOver : public Kind<GameOver> {
 public:
  static constexpr const char* kKindName = "GameOver";
  int time_limit = 3 * 60;  // frames left before the next game
  void Create() override;
  void Step() override;
  void DrawGui() override;

 private:
  bool leaving_ = false;
};

}  // namespace nubo
