// PlayerBaseGear: one of the two gears beside the hero's base. It turns while a line of the wall
// scrolls in (g_GearsTurning), as if it drove the climb, and stands still otherwise.
#pragma once

#include "core/Entity.h"

namespace nubo {

class PlayerBaseGear : public Kind<PlayerBaseGear> {
 public:
  static constexpr const char* kKindName = "PlayerBaseGear";
  static constexpr double kTurnSpeed = 0.2;  // frames per frame

  void Create() override;
  void Step() override;
};

}  // namespace nubo
