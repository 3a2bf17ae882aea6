// FocusPause: stands in the game scene for a player who is called away. When the window loses
// the keyboard, or the game pad being played with is unplugged, the game pauses exactly as a
// touch on the pause button pauses it, as soon as the pause button would accept the touch
// (a request that comes while the hero is falling waits for the next serve). Coming back resumes
// nothing: the pause screen waits for the player.
#pragma once

#include "core/Entity.h"

namespace nubo {

class FocusPause : public Kind<FocusPause> {
 public:
  static constexpr const char* kKindName = "FocusPause";

  void Create() override;
  void Step() override;
  void Async(const AsyncEvent& e) override;

 private:
  // The pad played with and whether it was there, as the last step saw them: by the time its
  // loss is heard, the pad may be gone from the input and another one chosen.
  int pad_ = -1;
  bool padLost_ = false;  // it went away and the game has not paused since
};

}  // namespace nubo
