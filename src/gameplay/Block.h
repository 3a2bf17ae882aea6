// Block: a solid piece of wall with a still picture. The ball turns back off Blocks and the bat
// never overlaps one; the game scene closes the field with them left, right and along the top.
// The safe floor is a Block too, as a child kind. The walls a player sees are the scenery's
// carved pillars and the head-up bar (BGController), which stand where the game scene's Blocks
// are: a Block's picture gives it its box and is not drawn, or it would hide them behind a
// stretched slab.
#pragma once

#include "core/Entity.h"

namespace nubo {

class Block : public Kind<Block> {
 public:
  static constexpr const char* kKindName = "Block";

  void Create() override;
  void Draw() override {}
};

}  // namespace nubo
