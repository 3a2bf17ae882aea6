/*
 * Each change is appended to the caller's events and remembered in the same call, so a later call
 * can compare what is wanted with what is held and send only the difference.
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
  // A move counts as held too, so the next Release ends it.
  pointerDown_ = type != InputEvent::Type::PointerUp;
}

void Hands::Release(std::vector<InputEvent>& out) {
  if (pointerDown_) Pointer(out, InputEvent::Type::PointerUp, pointerX_, pointerY_);
}

void Hands::Keys(std::vector<InputEvent>& out, bool left, bool right) {
  auto key = [&](Key k, bool& held, bool want) {
    // No event for an unchanged key; a held key asked for again stays down without a second press.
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
  // Only one key is remembered, so LetGoOfKey must come before the next PressKey.
  keyHeld_ = k;
}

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

}  // namespace nubo::autoplay
