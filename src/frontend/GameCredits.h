// GameCredits: the credits screen. It shows the title, the studio and who did what, and goes
// back to the menu on a tap anywhere or the A or Start flag once the screen has faded in.
#pragma once

#include "core/Entity.h"
#include "platform/Types.h"

namespace nubo {

class GameCredits : public Kind<GameCredits> {
 public:
  static constexpr const char* kKindName = "GameCredits";
  int one_time = 0;  // 1 once the screen has asked to leave
  void Step() override;
  void Draw() override;
};

// The panel behind the studio's name and the people, in a view `view_width` wide.
Box GameCreditsPanel(double view_width);

// The credits and the bonus explanations leave the same way: on a tap or the A or Start flag,
// outside a fade, once.
void LeaveScreenOnTap(Game& game, int& one_time);

}  // namespace nubo
