#include "opponents/BrickRobot.h"

#include "core/Game.h"
#include "gameplay/Brick.h"
#include "gameplay/Wall.h"

namespace nubo {

BrickRobot* ThrowBrick(Game& game, double x, double y, double x2, double y2, int col,
                       bool test_target) {
  BrickRobot* b = game.world.Create<BrickRobot>(x, y);
  b->x2 = x2;
  b->y2 = y2;
  b->col = col;
  if (test_target && game.world.PlaceMeeting<Brick>(*b, x2, y2)) {
    b->Destroy();
    return nullptr;
  }
  b->status = 1;
  return b;
}

void BrickRobot::Create() {
  SetSprite(game->Sprite("spr_BrickRobot"));
  depth = -1;  // flies over the wall it joins
  tween = game->tweens.Create(
      {.target = Self(), .property = TweenProperty::Position, .from = {x, y}, .to = {x, y}});
  game->tweens.OnFinish(tween, [this] { GameNuboCallbackBrick(); });
}

void BrickRobot::Step() {
  if (status != 1) return;
  status = 0;
  // The cell may have filled since the throw: the brick is dropped rather than laid twice.
  if (game->world.PlaceMeeting<Brick>(*this, x2, y2)) {
    Destroy();
    return;
  }
  game->tweens.Restart(tween, {.target = Self(),
                               .property = TweenProperty::Position,
                               .from = {x, y},
                               .to = {x2, y2},
                               .seconds = kFlightSeconds,
                               .ease = Ease::BounceOut});
}

void BrickRobot::GameNuboCallbackBrick() {
  // Two throws may set off for one free cell (two robots, or a boss throw while another is still
  // on its way); the first to land takes it, so that a cell never holds two bricks.
  if (!game->world.PlaceMeeting<Brick>(*this, x2, y2)) GameNuboChooseBrick(*game, col, x2, y2);
  Destroy();
}

void BrickRobot::Destroyed() {
  game->tweens.Destroy(tween);
}

}  // namespace nubo
