// The game's scenes: what each one holds (its layout in assets/scenes/NAME.scene) and the
// actions run on entering it.
#pragma once

#include "core/Scene.h"

namespace nubo {

class SceneFlow : public SceneSetup {
 public:
  void Enter(Game& game, int scene) override;
};

}  // namespace nubo
