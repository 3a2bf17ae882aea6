// MenuBackdrop: the dusk over the cloud sea behind the screens around the game, filling the
// whole field behind everything else of its scene.
#pragma once

#include "core/Entity.h"

namespace nubo {

class MenuBackdrop : public Kind<MenuBackdrop> {
 public:
  static constexpr const char* kKindName = "MenuBackdrop";
  static constexpr int kDepth = 10000;
  void Create() override;
  void Draw() override;
};

}  // namespace nubo
