/*
 * Turns wishes about pointer and keys into input events appended to the caller's list, and
 * remembers what it holds down so that it can be let go later. TakeOver squares that memory with
 * the real input state and releases whatever else is held.
 */
#include "app/AutoplayerHands.h"

namespace nubo::autoplay {

void Hands::Pointer(std::vector<InputEvent>& out, InputEvent::Type type, double x, double y) {
  InputEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  out.push_back(e);
  pointerX_ = x;
  pointerY_ = y;
  // Any type but PointerUp marks the pointer as down, a move included.
  pointerDown_ = type != InputEvent::Type::PointerUp;
}

void Hands::Release(std::vector<InputEvent>& out) {
  // Lifts at the last place sent, so the release does not jump elsewhere.
  if (pointerDown_) Pointer(out, InputEvent::Type::PointerUp, pointerX_, pointerY_);
}

void Hands::Keys(std::vector<InputEvent>& out, bool left, bool right) {
  auto key = [&](Key k, bool& held, bool want) {
    // Only changes are sent; asking for the same side every frame adds nothing.
    if (held == want) return;
    InputEvent e;
    e.type = want ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = k;
    out.push_back(e);
    held = want;
  };
  key(Key::Left, left_, left);
  key(Key::Right, right_, right);
}

void Hands::PressKey(std::vector<InputEvent>& out, Key k) {
  InputEvent e;
  e.type = InputEvent::Type::KeyDown;
  e.key = k;
  out.push_back(e);
  // One key is remembered at a time: call LetGoOfKey before the next press, or the earlier key
  // gets no release from here.
  keyHeld_ = k;
}

// True when a release went out, false when no key was held.
bool Hands::LetGoOfKey(std::vector<InputEvent>& out) {
  if (keyHeld_ == Key::None) return false;
  InputEvent up;
  up.type = InputEvent::Type::KeyUp;
  up.key = keyHeld_;
  out.push_back(up);
  keyHeld_ = Key::None;
  return true;
}

void Hands::Type(std::vector<InputEvent>& out, const std::string& text) {
  InputEvent e;
  e.type = InputEvent::Type::Text;
  e.text = text;
  out.push_back(e);
}

void Hands::TakeOver(const Input& in, std::vector<InputEvent>& out) {
  using T = InputEvent::Type;
  // Drops holds the input no longer shows. This must come before the loops below, which spare what
  // these fields still claim.
  pointerDown_ = pointerDown_ && in.PointerHeld();
  left_ = left_ && in.KeyHeld(Key::Left);
  right_ = right_ && in.KeyHeld(Key::Right);
  if (!in.KeyHeld(keyHeld_)) keyHeld_ = Key::None;
  // An Alt left down would turn every key the hands press into the window's shortcut.
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
    InputEvent e;
    e.type = T::KeyUp;
    e.key = static_cast<Key>(k);
    const bool mine =
        (e.key == Key::Left && left_) || (e.key == Key::Right && right_) || e.key == keyHeld_;
    if (in.KeyHeld(e.key) && !mine) out.push_back(e);
  }
  for (int d = 0; d < Input::kPointers; ++d) {
    InputEvent e;
    e.type = T::PointerUp;
    e.device = d;
    e.x = in.PointerX(d);
    e.y = in.PointerY(d);
    if (in.PointerHeld(d) && !(d == 0 && pointerDown_)) out.push_back(e);
  }
  // A d-pad held down holds the bat to its side in button control.
  for (int p = 0; p < Input::kPads; ++p)
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
      // The hands send no pad events themselves, so every held button is released without
      // exception.
      InputEvent e;
      e.type = T::PadUp;
      e.device = p;
      e.button = static_cast<PadButton>(b);
      if (in.PadHeld(p, e.button)) out.push_back(e);
    }
}

// Sends only what is needed, focus before resume; one event object serves both because the list
// stores a copy.
void Hands::ComeBack(const Input& in, std::vector<InputEvent>& out) {
  InputEvent e;
  e.type = InputEvent::Type::FocusGained;
  if (!in.Focused()) out.push_back(e);
  e.type = InputEvent::Type::Resume;
  if (in.Suspended()) out.push_back(e);
}

}  // namespace nubo::autoplay
