// GamePadControl: the game-pad poller. It refreshes the pad arrays of pads 0 to 3 each frame and
// makes the most recently connected pad the one that play reads.
#pragma once

#include "core/Entity.h"

namespace nubo {

class GamePadControl : public Kind<GamePadControl> {
 public:
  static constexpr const char* kKindName = "GamePadControl";
  void Create() override;
  void Step() override;
  void Async(const AsyncEvent& e) override;
};

}  // namespace nubo
