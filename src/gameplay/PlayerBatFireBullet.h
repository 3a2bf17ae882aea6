// PlayerBatFireBullet: a shot of the fire bat. It flies straight up at 8 units a frame, gives a
// bullet hit to the first brick it touches, and is what robots, bosses and the UFO are shot with.
#pragma once

#include "core/Entity.h"

namespace nubo {

class PlayerBatFireBullet : public Kind<PlayerBatFireBullet> {
 public:
  static constexpr const char* kKindName = "PlayerBatFireBullet";
  void Create() override;
  void Step() override;
};

}  // namespace nubo
