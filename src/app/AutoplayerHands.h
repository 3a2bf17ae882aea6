// The autoplayer's hands: every input event the autoplayer makes goes through here, as a person's
// presses and drags would, and here is remembered what it still holds down (the pointer, the
// arrow keys, a key pressed on the screens) so that each is let go exactly once. In the game
// they take the controls over from whatever input came before or beside them. Used by the
// autoplayer's play in the game scene and its walk through the other screens.
#pragma once

#include <string>
#include <vector>

#include "platform/Input.h"

namespace nubo::autoplay {

class Hands {
 public:
  // A pointer press, move or release at (x, y) in field units.
  void Pointer(std::vector<InputEvent>& out, InputEvent::Type type, double x, double y);
  // A press at (x, y); the next Release lets it go.
  void Tap(std::vector<InputEvent>& out, double x, double y) {
    Pointer(out, InputEvent::Type::PointerDown, x, y);
  }
  // Lets go of the pointer where it is, if it is down.
  void Release(std::vector<InputEvent>& out);
  // Holds exactly the arrow keys asked for, pressing and letting go only what changes.
  void Keys(std::vector<InputEvent>& out, bool left, bool right);
  // Presses a key, held until LetGoOfKey.
  void PressKey(std::vector<InputEvent>& out, Key k);
  // Lets go of the key PressKey pressed; false when none is held.
  bool LetGoOfKey(std::vector<InputEvent>& out);
  // Text as the system's text input sends it.
  void Type(std::vector<InputEvent>& out, const std::string& text);
  // Takes the controls over, by what the game's input holds now: what the game let go of under
  // the hands (a resume lets go of every press) they hold no longer, so that their next press
  // presses it again, and whatever else is held down (a key, a finger, a pad's button left down
  // by the input that came before) is let go.
  void TakeOver(const Input& in, std::vector<InputEvent>& out);
  // Back at the game as a person comes back to it: the window gets the keyboard again, and a
  // program the system suspended runs again.
  void ComeBack(const Input& in, std::vector<InputEvent>& out);

  bool PointerDown() const { return pointerDown_; }
  double PointerX() const { return pointerX_; }

 private:
  bool pointerDown_ = false;
  double pointerX_ = 0, pointerY_ = 0;
  bool left_ = false, right_ = false;
  Key keyHeld_ = Key::None;
};

}  // namespace nubo::autoplay
