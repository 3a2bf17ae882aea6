// The autoplayer's foresight: the wall read as it stands this frame, and a ball's flight
// followed frame by frame off the walls, the bricks and the opponents back down to the bat, with
// what the flight is worth; and where the bat's bullets meet an opponent. The autoplayer's play
// (app/AutoplayerPlay.h) chooses the bat's place and each launch from these; nothing here acts.
#pragma once

#include <array>
#include <vector>

#include "platform/Types.h"

namespace nubo {

class Game;
class EnemyUFO;

namespace autoplay {

inline constexpr double kLeftWall = 32, kRightWall = 608;
inline constexpr double kBallHalf = 8;    // half the ball's collision box
inline constexpr double kBatStep = 5;     // button control: the bat's step a frame
inline constexpr int kShotHorizon = 240;  // frames of flight a bounce is followed for

// The wall as the autoplayer reads it each frame: every brick's box by column, the opponents a
// passing ball hurts now, and the underside of the top wall.
struct WallView {
  struct Piece {
    Box box;
    int code = 0;
    int hit = 0;
  };
  std::array<std::vector<Piece>, 9> columns;
  std::vector<Box> prey;
  double top = 0;

  static std::size_t Column(double x);
  // The brick a box overlaps, or null.
  const Piece* At(const Box& b) const;
  // The bullets a stream from the bat at x spends on the bricks between the heights `from`
  // and `to` before one gets through; a gold brick lets none through.
  double BulletsToClear(double x, double from, double to) const;
};

WallView ReadWall(const Game& game);

Box BallBox(double x, double y);

// A ball's flight as the autoplayer foresees it.
struct Flight {
  double worth = 0;     // what it does: a broken brick is worth most, and sooner more
  bool breaks = false;  // it breaks a brick on the way
  double x = 0;         // where it comes back down to the bat
  double dx = 0;        // and which way it is going then
  int frames = -1;      // the frames to run before the one in which it meets the bat; -1: later
};

// Follows a ball at (x, y) moving (dx, dy) a frame, frame by frame as the ball moves: off the side
// walls, the top and the bricks (through the ones it breaks, under the fireball), through the
// opponents it hurts on the way, back down to the bat's line `line` (or, without `back`, only up to
// the first brick it breaks). The wall is taken as it stands: a brick broken on the way still
// turns the ball, as it does in the frame it breaks.
Flight Follow(const WallView& w, double x, double y, double dx, double dy, double line,
              bool fireball, bool back = true);

// Frames the bat takes from `from` to `to`: slide control drags it there at once, button control
// steps it.
double FramesTo(bool slide, double from, double to);

// The opponent to shoot at while the bat fires: of the robots, the one the bullets bring down
// soonest, since a robot that a bullet finishes is the hardest kill of all; a boss of the wave
// only when no robot is about. Negative when none can be reached.
double QuarryX(const Game& game, const WallView& w, double muzzle);

// Where the bat must stand for its bullets to meet the UFO: where the UFO will be when the
// first bullet that can count gets to it, having cut its way up through the bricks of that
// column, and the bat having got there from `bat`. Negative when the UFO cannot be hit.
double UfoLead(const EnemyUFO& ufo, const WallView& w, double muzzle, double bat, bool slide);

}  // namespace autoplay
}  // namespace nubo
