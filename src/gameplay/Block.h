// Block: a solid piece of wall with a still picture. The ball turns back off Blocks and the bat
// never overlaps one; the game scene closes the field with them left, right and along the top.
// The safe floor is a Block too, as a child kind.
#pragma once

#include "core/Entity.h"

namespace nubo {

class Block : public Kind<Block> {
 public:
  static constexpr const char* kKindName = "Block";

  void Create() override;
};

}  // namespace nubo
