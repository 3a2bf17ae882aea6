// A small play field for the ball, bat and hero tests: the real entities in a fresh headless
// game, walled in as the game scene is (side walls outside x 32..608, a top wall above y 32),
// with whatever bat, balls and bricks a case needs. The field stands in a game of play's own
// (HeadlessGame) unless a test needs the whole game's (WholeGame, for its play statistics).
#pragma once

#include <cmath>
#include <vector>

#include "GameFixture.h"
#include "core/GameState.h"
#include "gameplay/Ball.h"
#include "gameplay/Block.h"
#include "gameplay/Brick.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerBody.h"
#include "gameplay/Wall.h"

namespace nubo::test {

// The game the field stands in, made before the field's tools that reach into it.
template <class Fixture>
struct FieldGame {
  explicit FieldGame(bool draw) : game(draw) {}
  Fixture game;
};

class FieldTools {
 public:
  static constexpr double kBatX = 320, kBatY = 808;

  explicit FieldTools(HeadlessGame& game) : game_(game) { g().g_GameState = STATE_PLAY; }

  Globals& g() { return game_->g; }
  World& world() { return game_->world; }

  void Walls() {
    AddBlock(0, -64, 1, 34);
    AddBlock(608, -64, 1, 34);
    AddBlock(32, 0, 18, 1);
  }
  Block* AddBlock(double x, double y, double xscale, double yscale) {
    Block* b = world().Create<Block>(x, y);
    b->image_xscale = xscale;
    b->image_yscale = yscale;
    return b;
  }
  Player* Bat(double x = kBatX, double y = kBatY) { return world().Create<Player>(x, y); }
  PlayerBody* Hero() { return world().Find<PlayerBody>(); }
  // A ball moving by (dx, dy) at the speed those make.
  Ball* BallAt(double x, double y, double dx, double dy) {
    Ball* b = world().Create<Ball>(x, y);
    b->dx = dx;
    b->dy = dy;
    b->bspd = std::hypot(dx, dy);
    return b;
  }
  Brick* BrickAt(int code, double x, double y) { return GameNuboChooseBrick(*game_, code, x, y); }
  bool Playing(const char* sound) { return game_->audio().IsSoundPlaying(game_->Sound(sound)); }
  void Frames(int n, const std::vector<InputEvent>& first = {}) { game_.Frames(n, first); }

 private:
  HeadlessGame& game_;
};

template <class Fixture>
class PlayFieldIn : public FieldGame<Fixture>, public FieldTools {
 public:
  explicit PlayFieldIn(bool draw = false) : FieldGame<Fixture>(draw), FieldTools(this->game) {}
};

using PlayField = PlayFieldIn<HeadlessGame>;

}  // namespace nubo::test
