// The figures of the games a run has played, for the report. They are counted from the game's
// events (the lines the trace writes), so play keeps no books of its own, and they belong to the
// program: a restart of the game keeps counting.
#pragma once

#include <map>
#include <string>

#include "core/Game.h"

namespace nubo {

class PlayStats : public GameEventListener {
 public:
  long games = 0, games_over = 0, lives_lost = 0, bricks_destroyed = 0;
  int max_lines = 0;
  long long best_score = 0;
  double top_ball_speed = 0;
  std::map<std::string, long> bonuses_dropped, bonuses_collected;  // by kind name
  long robots_killed = 0, boss_waves = 0, boss_waves_won = 0, ufos = 0, ufos_killed = 0;
  long robots_shot = 0;  // the robots whose last hit was a bat bullet
  int peak_bricks = 0;
  // The longest stretch of play, in frames, in which no brick went and no line came in; the
  // frames paused or on the way into the pause do not count, and each game starts a new stretch.
  long longest_stall_frames = 0;

  void GameEvent(const Game& game, std::string_view event,
                 std::initializer_list<TraceField> fields) override;
  // After each frame of play: the figures a frame shows rather than an event.
  void Sample(const Game& game);
  // The best score and the most lines, counting the game in progress.
  void Finish(const Game& game);

 private:
  long stall_frames_ = 0;
};

}  // namespace nubo
