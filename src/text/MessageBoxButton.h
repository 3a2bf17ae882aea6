// MessageBoxButton: what the OK and Cancel buttons of a message box share. A button accepts a
// press only once it has been `released`, so the touch that opened the box can never answer it.
// A press sets the answer code, clears the input and plays the button's sound; the box closes
// three frames later (`destroy`), so the player sees the button go down. Enter (OK) and Delete
// (Cancel) answer and close the box at once.
#pragma once

#include "core/Entity.h"
#include "core/Globals.h"
#include "platform/Input.h"

namespace nubo {

class MessageBoxButton : public Kind<MessageBoxButton> {
 public:
  static constexpr const char* kKindName = "MessageBoxButton";
  static constexpr int kDepth = -9001;   // in front of its box
  static constexpr int kCloseDelay = 3;  // frames from a press to the box closing

  int released = 0;  // 1 once the button may accept a press
  int destroy = -1;  // frames left until the box closes; -1 when no close is pending

  void Create() override;
  void Step() override;
  void Draw() override {}
  void DrawGui() override;
  // The button's press, as a left press on it makes it.
  void Press();

  struct Role {
    int answer;   // the answer code it gives
    double side;  // -1 left of the box's centre, +1 right
    const char* picture;
    const char* sound;
    int Globals::*flag;  // the menu flag that presses it
    Key key;             // the key that answers with it at once
  };
  virtual const Role& GetRole() const = 0;

 protected:
 private:
  bool PointerOver() const;
  bool Answer();  // sets the answer code; false when the box has its answer already
  void KeyAnswer();
  long born_ = 0;  // the frame it was made in, when it hears nothing
};

// Some button of the box has been pressed and the box is closing.
bool MessageBoxAnswered(const Game& game);

}  // namespace nubo
