// GameOver: the game-over screen. On opening it plays the game-over tune, decides whether the
// final score enters the high-score table, keeps it as the latest score and asks for an
// interstitial advert; it shows the game-over picture with the final score, and moves on to the
// high-score screen on a tap or after ten seconds. A program closed on it enters a score that
// earns a place under the name the entry would propose, as the high-score screen would.
#pragma once

#include "core/Entity.h"

namespace nubo {

class GameOver : public Kind<GameOver> {
 public:
  static constexpr const char* kKindName = "GameOver";
  int time_limit = 0;  // frames left before the screen moves on; 10 s at the start
  void Create() override;
  void Step() override;
  void Draw() override;
  void ProgramEnd() override;

 private:
  bool leaving_ = false;  // the change to the high-score screen was asked for
};

// What the high-score screen does with a final score: 1 it enters the table (it reaches the
// score at place 10), 2 it does not.
int HighScoreShowInsertFor(Game& game, long long score);

}  // namespace nubo
