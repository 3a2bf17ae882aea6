/*
 * Turns named game events and per-frame readings into running totals and peaks. GameEvent counts
 * what happened, while Sample reads the world and the globals during the endless game. They share
 * the stall counter: Sample raises it and events clear it.
 */
#include "app/PlayStats.h"

#include <algorithm>

#include "gameplay/Brick.h"

namespace nubo {
namespace {

// Takes the first field that has this key and holds a string; with no such field the result is
// empty.
std::string Field(std::initializer_list<TraceField> fields, const char* key) {
  for (const TraceField& f : fields)
    if (std::string_view(f.key) == key)
      if (const auto* s = std::get_if<std::string>(&f.value)) return *s;
  return {};
}

}  // namespace

void PlayStats::GameEvent(const Game& game, std::string_view event,
                          std::initializer_list<TraceField> fields) {
  if (event == "scene_enter") {
    // A game's figures stand complete when its scene is left.
    Finish(game);
    stall_frames_ = 0;
    if (game.Scene() == SCENE_EndlessGame) ++games;
  } else if (event == "brick_destroyed") {
    ++bricks_destroyed;
    stall_frames_ = 0;
  } else if (event == "line") {
    stall_frames_ = 0;
  } else if (event == "bonus_drop") {
    ++bonuses_dropped[Field(fields, "kind")];
  } else if (event == "bonus_collect") {
    ++bonuses_collected[Field(fields, "kind")];
  } else if (event == "life_lost") {
    ++lives_lost;
  } else if (event == "game_over") {
    ++games_over;
  } else if (event == "robot_killed") {
    ++robots_killed;
    // A robot shot is counted in both totals, so robots_shot is a part of robots_killed.
    if (Field(fields, "by") == "bullet") ++robots_shot;
  } else if (event == "boss_wave_start") {
    ++boss_waves;
  } else if (event == "boss_wave_end") {
    ++boss_waves_won;
  } else if (event == "ufo_spawn") {
    ++ufos;
  } else if (event == "ufo_killed") {
    ++ufos_killed;
  }
}

void PlayStats::Sample(const Game& game) {
  if (game.Scene() != SCENE_EndlessGame) return;
  peak_bricks = std::max(peak_bricks, game.world.Count<Brick>());
  top_ball_speed = std::max(top_ball_speed, game.g.g_BallSpeed);
  const int state = game.g.g_GameState;
  // Pausing holds the counter without clearing it: 100 frames of play, 50 paused and 20 more of
  // play make a stretch of 120.
  if (state != STATE_PAUSED && state != STATE_PAUSING)
    longest_stall_frames = std::max(longest_stall_frames, ++stall_frames_);
}

// Only maxima are taken, so calling this again for the same game changes nothing.
void PlayStats::Finish(const Game& game) {
  best_score = std::max(best_score, game.g.g_Score);
  max_lines = std::max(max_lines, game.g.g_LineCounter);
}

}  // namespace nubo
