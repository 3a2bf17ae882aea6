// ExitGame: the global key handler. R restarts the whole program from start-up, wherever the
// handler stands. Escape and Backspace are the back keys: in the main menu they ask before the
// program ends, on the credits they return to the menu, in play they press the pause button as
// a touch does and on the pause screen the resume button; everywhere else, and while a message
// box or a fade is up, they do nothing. F11 and Alt+Enter switch between window and full screen
// as the menu's full-screen button does.
//
// It keeps listening while the game is paused, so that the back key can resume.
#pragma once

#include "core/Entity.h"

namespace nubo {

class ExitGame : public Kind<ExitGame> {
 public:
  static constexpr const char* kKindName = "ExitGame";
  int msgRequest = 0;  // 1 while the exit question this handler asked is open

  void Create() override;
  void Step() override;
  // The answer is read after every step, so that OK ends the program in the frame it is given.
  void EndStep() override;

 private:
  void Back();
};

}  // namespace nubo
