// Autoplayer: a player built into the program for tests, soak runs and benchmarks. It acts only
// through input events, exactly as a person or an --input script would, so a run it plays can be
// recorded and replayed without it, and it decides from what the game shows alone, so the same
// seed plays the same game.
//
// In the game it plays as a good player does (app/AutoplayerPlay.h); around the game it plays the
// whole loop for ever (app/AutoplayerScreens.h).
//
// Started from the beginning it is a demo, and a demo has to show the end of a game too: each
// game it plays well for a span of play its seed chooses for that game (a few minutes mostly,
// now and then long enough for the boss wave, and now and then for the UFO), then lets the ball
// go by, the bat arriving just short of it, until the game's own rules take the last life.
// Started in the play scene it plays on as well as it can, for the long runs and the benchmarks.
// Its choices come from the seed alone, never from the game's generator, so a game plays the
// same up to the end of its span whatever the span is.
//
// The Runner asks it for each frame's events. It hands the game scene to its play
// (app/AutoplayerPlay.h, with the foresight of app/AutoplayerForesight.h) and every other scene
// to its walk through the screens (app/AutoplayerScreens.h); both act through the same hands
// (app/AutoplayerHands.h), so what one holds down the other lets go.
#pragma once

#include <cstdint>
#include <vector>

#include "app/AutoplayerHands.h"
#include "app/AutoplayerPlay.h"
#include "app/AutoplayerScreens.h"
#include "platform/Input.h"

namespace nubo {

class Game;

class Autoplayer {
 public:
  // The seed is the run's: it chooses how long each game of the demo lasts.
  explicit Autoplayer(std::uint64_t seed = 0) : play_(seed) {}

  // Appends this frame's events, decided from what the game shows now.
  void Plan(const Game& game, std::vector<InputEvent>& out);
  // Where the bat is going this frame, or a negative number when there is nothing to follow.
  double BatGoal(const Game& game) const { return play_.BatGoal(game); }
  // Frames of play the demo gives its game number `game` (0 first) before it lets the ball go.
  static long DemoSpan(std::uint64_t seed, long game) {
    return autoplay::Play::DemoSpan(seed, game);
  }

 private:
  // Whether this run is a demo (decided at its first frame), and the scene it is in.
  int demo_ = -1;
  int scene_ = -1;
  autoplay::Hands hands_;
  autoplay::Play play_;
  autoplay::Screens screens_;
};

}  // namespace nubo
