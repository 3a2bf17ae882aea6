// TitleCard: the logo scene's stand-in until the studio logo and the menus exist: the game's
// title over the sky, then a white fade into a game.
#pragma once

#include "core/Entity.h"

namespace nubo {

class TitleCard : public Kind<TitleCard> {
 public:
  static constexpr const char* kKindName = "TitleCard";
  int wait = 150;  // frames before the game starts
  void Step() override;
  void Draw() override;
};

}  // namespace nubo
