// The autoplayer in the game scene: where the bat goes and how each ball is launched, from the
// foresight of app/AutoplayerForesight.h, and how long the demo's game lasts.
//
// It plays as a good player does: it meets the ball that comes down first where the bounce sends
// it into a brick it can break (or through an opponent it can hurt), following each possible
// bounce past the walls and the gold bricks, and never straight up and down; it aims each launch
// the same way. With time to spare before the ball comes down it catches the bonuses worth
// having, and while the bat shoots it stands where its bullets meet an opponent: under a robot
// or a boss, and where the UFO will be when the bullet gets there. A wall that gives nothing for
// a long while makes it try other bounces. It moves the bat by dragging the hero in slide
// control and by holding the arrow keys in button control. In a demo, once the game's span is
// over, it lets each ball go by, the bat arriving just short of it. A pause, whatever made it,
// it leaves after a moment, and whatever an --input script left held it lets go of, so that a
// demo ends its game however the input before it left things.
//
// Used by the Autoplayer (app/Autoplayer.h), which hands it the game scene's frames.
#pragma once

#include <cstdint>
#include <vector>

#include "app/AutoplayerHands.h"
#include "platform/Input.h"

namespace nubo {

class Game;

namespace autoplay {

class Play {
 public:
  explicit Play(std::uint64_t seed = 0) : seed_(seed) {}

  // A game begins: in a demo it gets its span of play, the next game's of the seed's.
  void BeginGame(bool demo) { span_ = demo ? DemoSpan(seed_, games_++) : -1; }
  // This frame's events in the game scene.
  void Step(const Game& game, Hands& hands, std::vector<InputEvent>& out);
  // Where the bat is going this frame, or a negative number when there is nothing to follow.
  double BatGoal(const Game& game) const;
  // Frames of play the demo gives its game number `game` (0 first) before it lets the ball go.
  static long DemoSpan(std::uint64_t seed, long game);

 private:
  // Where the bat goes once the demo's span is over: just short of the ball that comes down
  // first, or a negative number when none is coming down.
  double MissGoal(const Game& game) const;
  void LaunchAimed(const Game& game, Hands& hands, std::vector<InputEvent>& out);
  // A deterministic spread of extra worth for the shots of a wall that has given nothing for a
  // while: 0 while the play goes well.
  double Variety(int candidate) const;

  int launchWait_ = 0;
  int pausedFrames_ = 0;
  // Frames of play since the score or the line count last moved, and the shots taken meanwhile.
  long quiet_ = 0;
  long long lastScore_ = -1;
  int lastLines_ = -1;
  long shots_ = 0;
  bool falling_ = false;

  // The demo's seed, the games it has begun, and the frames of play left in this one before it
  // lets the ball go (negative: no end).
  std::uint64_t seed_ = 0;
  long games_ = 0;
  long span_ = -1;
};

}  // namespace autoplay
}  // namespace nubo
