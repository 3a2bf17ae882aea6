// MenuLogo: the game's title over the menu, where the layout puts it.
#pragma once

#include "core/Entity.h"

namespace nubo {

class MenuLogo : public Kind<MenuLogo> {
 public:
  static constexpr const char* kKindName = "MenuLogo";
  void Create() override;
};

}  // namespace nubo
