// PreGameText: the story told before each game, over the game's logo. The game starts after four
// seconds, or as soon as a finger or the mouse button is held once the screen has faded in.
#pragma once

#include "core/Entity.h"

namespace nubo {

class PreGameText : public Kind<PreGameText> {
 public:
  static constexpr const char* kKindName = "PreGameText";
  // Frames before the game starts; 0 start now, below 0 started.
  int exit_delay = 0;
  void Create() override;
  void Step() override;
  void Draw() override;
};

}  // namespace nubo
