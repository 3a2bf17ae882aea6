// BrickElectroEffect: the discharge of a broken electric brick, a strip as wide as the wall along
// that brick's row. For its short life every brick that touches it in play is destroyed (the
// brick asks, in its own step). It shows as a crackling bolt, not as its picture.
#pragma once

#include "core/Entity.h"

namespace nubo {

class BrickElectroEffect : public Kind<BrickElectroEffect> {
 public:
  static constexpr const char* kKindName = "BrickElectroEffect";

  // Frames left. The name hides the entity's numbered alarms, which this kind does not use.
  int timer = 30;  // = 0.5 s x frame rate

  void Create() override;
  void Step() override;
  void Draw() override;
};

}  // namespace nubo
