// BGController: the scroll of the wall, one in the game scene. While a line comes in it moves
// every brick down, one unit a step, and with them the scenery behind the field: two backdrop
// layers that take turns, each put back above the other with the next picture of
// g_BackGroundArray once it has gone past the bottom, and the two side walls, which run a little
// faster. After the last backdrop the scenery stays where it is and only the bricks move.
// All of it is drawn behind everything else, and over it the glass of the head-up bar.
#pragma once

#include "core/Entity.h"

namespace nubo {

class BGController : public Kind<BGController> {
 public:
  static constexpr const char* kKindName = "BGController";

  struct Layer {
    SpriteId sprite = kNoSprite;
    double x = 0, y = 0;
  };
  Layer layer_a, layer_b;  // the backdrops
  Layer layer_c, layer_d;  // the side walls, left and right, tiled vertically

  void Create() override;
  void Step() override;
  void Draw() override;

 private:
  void Scroll();
  void LineArrived();
};

}  // namespace nubo
