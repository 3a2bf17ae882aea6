// GameInfo: the bonus explanations' screen. It draws nothing itself (its TutoItems do) and goes
// back to the menu on a tap anywhere or the A or Start flag once the screen has faded in.
#pragma once

#include "core/Entity.h"

namespace nubo {

class GameInfo : public Kind<GameInfo> {
 public:
  static constexpr const char* kKindName = "GameInfo";
  int one_time = 0;  // 1 once the screen has asked to leave
  void Create() override { visible = false; }
  void Step() override;
};

}  // namespace nubo
