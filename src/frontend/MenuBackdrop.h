// MenuBackdrop: the dusk over the cloud sea behind the menu and the screens around it.
#pragma once

#include "core/Entity.h"

namespace nubo {

class MenuBackdrop : public Kind<MenuBackdrop> {
 public:
  static constexpr const char* kKindName = "MenuBackdrop";
  void Create() override;
  void Draw() override;
};

}  // namespace nubo
