// MessageBox: the game's one modal question. The asker sets g_MessageBoxTextIndex and creates a
// box; the box veils the screen, shows the title "Nubo" and the question's text, makes its OK
// and Cancel buttons and clears the answer code, which the buttons then set. The asker reads
// the answer and sets it back to 0; the box knows nothing of what the question means.
//
// The box and its buttons draw in the GUI layer: above the whole field and every heads-up
// display, whatever their depth, and under the fades, which still cover everything when the
// scene changes.
#pragma once

#include "core/Entity.h"

namespace nubo {

class MessageBox : public Kind<MessageBox> {
 public:
  static constexpr const char* kKindName = "MessageBox";
  static constexpr int kDepth = -9000;  // in front of every other GUI drawing but the fades

  double xpos = 0, ypos = 0;  // the box's centre within the visible area

  void Create() override;
  void EndStep() override;
  void Draw() override {}
  void DrawGui() override;

 private:
  void Place();
  Handle ok_, cancel_;
};

// The question numbers the game asks, and the message each one shows.
enum MessageBoxQuestion : int {
  kQuestionNone = 0,  // veil and box only
  kQuestionExit = 1,
  kQuestionRate = 12,
};
// The message of a question; -1 for a number no one asks.
int MessageBoxMessage(int question);

// Removes every box and button, clearing the input before and after, so that the press that
// answered does not reach the screen underneath.
void MessageBoxDestroy(Game& game);
// A box is open: everything that must hold still while the player answers asks this first.
bool MessageBoxOpen(const Game& game);
// Lets go of every key, pointer and pad button and clears the menu flags read from them.
void MessageBoxClearInput(Game& game);

}  // namespace nubo
