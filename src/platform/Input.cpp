#include "platform/Input.h"

#include <algorithm>
#include <cmath>

namespace nubo {
namespace {

// Indexed by the value of Key, so the order must be the enum's: entry 1 is "Left" because
// Key::Left is 1. The assertion below notices a wrong count, not two names swapped.
constexpr const char* kKeyNames[] = {
    "",       "Left", "Right", "Up",  "Down", "Space", "Return", "Escape", "Backspace",
    "Delete", "Tab",  "Home",  "End", "A",    "B",     "C",      "D",      "E",
    "F",      "G",    "H",     "I",   "J",    "K",     "L",      "M",      "N",
    "O",      "P",    "Q",     "R",   "S",    "T",     "U",      "V",      "W",
    "X",      "Y",    "Z",     "0",   "1",    "2",     "3",      "4",      "5",
    "6",      "7",    "8",     "9",   "F1",   "F2",    "F3",     "F4",     "F5",
    "F6",     "F7",   "F8",    "F9",  "F10",  "F11",   "F12",    "Ctrl",   "Alt"};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));

// clang-format off
constexpr const char* kPadButtonNames[] = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
    "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
// clang-format on
static_assert(std::size(kPadButtonNames) == static_cast<std::size_t>(PadButton::Count));

constexpr const char* kPadAxisNames[] = {"leftx",  "lefty",       "rightx",
                                         "righty", "lefttrigger", "righttrigger"};
static_assert(std::size(kPadAxisNames) == static_cast<std::size_t>(PadAxis::Count));

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// Index of `name` in `names`, or -1; the first entry may be the empty name of "none".
template <std::size_t N>
int FindName(const char* const (&names)[N], std::string_view name) {
  // Without this an empty name would match the blank entry of Key::None and count as found.
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < N; ++i)
    if (SameIgnoringCase(names[i], name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

const char* KeyName(Key k) {
  int i = static_cast<int>(k);
  return i >= 0 && i < static_cast<int>(Key::Count) ? kKeyNames[i] : "";
}

Key KeyFromName(std::string_view name) {
  // Keyboards label Return "Enter", so hand-written scripts may too.
  if (SameIgnoringCase(name, "Enter")) return Key::Return;
  int i = FindName(kKeyNames, name);
  return i < 0 ? Key::None : static_cast<Key>(i);
}

const char* PadButtonName(PadButton b) {
  int i = static_cast<int>(b);
  return i >= 0 && i < static_cast<int>(PadButton::Count) ? kPadButtonNames[i] : "";
}

// PadButton has no value for "none" (0 is A), so the result tells of failure and `out` is left as
// it was.
bool PadButtonFromName(std::string_view name, PadButton& out) {
  int i = FindName(kPadButtonNames, name);
  if (i < 0) return false;
  out = static_cast<PadButton>(i);
  return true;
}

const char* PadAxisName(PadAxis a) {
  int i = static_cast<int>(a);
  return i >= 0 && i < static_cast<int>(PadAxis::Count) ? kPadAxisNames[i] : "";
}

bool PadAxisFromName(std::string_view name, PadAxis& out) {
  int i = FindName(kPadAxisNames, name);
  if (i < 0) return false;
  out = static_cast<PadAxis>(i);
  return true;
}

void Input::BeginFrame() {
  auto forget = [](Button& b) { b.pressed = b.released = b.shortcut = false; };
  for (Button& k : keys_) forget(k);
  for (Pointer& p : pointers_) forget(p.button);
  for (Pad& pad : pads_)
    for (Button& b : pad.buttons) forget(b);
  typed_.clear();
  events_.clear();
}

void Input::Apply(const InputEvent& e) {
  events_.push_back(e);
  using T = InputEvent::Type;
  const int key = static_cast<int>(e.key);
  bool validKey = key > 0 && key < static_cast<int>(Key::Count);
  bool validPointer = e.device >= 0 && e.device < kPointers;
  Pad* pad = ValidPad(e.device) ? &pads_[At(e.device)] : nullptr;
  Pad* livePad = pad && pad->connected ? pad : nullptr;
  int button = static_cast<int>(e.button);
  bool validButton = button >= 0 && button < static_cast<int>(PadButton::Count);
  int axis = static_cast<int>(e.axis);
  bool validAxis = axis >= 0 && axis < static_cast<int>(PadAxis::Count);

  switch (e.type) {
    case T::KeyDown:
      if (!validKey) break;
      if (keys_[Index(Key::Alt)].held && e.key != Key::Alt)
        keys_[At(key)].shortcut = true;
      else
        keys_[At(key)].Down();
      break;
    case T::KeyUp:
      if (validKey) keys_[At(key)].Up();
      break;
    case T::PointerDown:
    case T::PointerMove:
    case T::PointerUp:
      if (!validPointer) break;
      pointers_[At(e.device)].x = e.x;
      pointers_[At(e.device)].y = e.y;
      if (e.type == T::PointerDown) pointers_[At(e.device)].button.Down();
      if (e.type == T::PointerUp) pointers_[At(e.device)].button.Up();
      break;
    case T::PadConnect:
      // Needs no reset: losing the pad already let go of its buttons and sticks.
      if (pad) pad->connected = true;
      break;
    case T::PadDisconnect:
      if (!livePad) break;
      for (Button& b : livePad->buttons) b.Up();
      livePad->axes.fill(0);
      livePad->connected = false;
      break;
    case T::PadDown:
      if (livePad && validButton) livePad->buttons[At(button)].Down();
      break;
    case T::PadUp:
      if (livePad && validButton) livePad->buttons[At(button)].Up();
      break;
    case T::PadAxis:
      if (livePad && validAxis) livePad->axes[At(axis)] = e.value;
      break;
    case T::Text:
      typed_ += e.text;
      break;
    case T::Compose:
      // Nothing is typed yet: the text dialog reads the composition from the frame's events.
      break;
    case T::Suspend:
      suspended_ = true;
      break;
    case T::Resume:
      suspended_ = false;
      break;
    case T::FocusLost:
      // The key-ups of keys let go elsewhere never arrive: an Alt held for Alt+Tab would
      // otherwise stay down and turn every later key into a shortcut.
      for (Button& k : keys_) k.Up();
      focused_ = false;
      break;
    case T::FocusGained:
      focused_ = true;
      break;
    case T::Quit:
      break;
  }
}

// Resets the buttons instead of calling Up, so no release is reported, now or when the real key-up
// arrives. A further KeyDown counts as a new press. Typed text, stored events and the focus stay.
void Input::Clear() {
  for (Button& k : keys_) k = Button{};
  ClearPointers();
  for (Pad& pad : pads_) {
    for (Button& b : pad.buttons) b = Button{};
    pad.axes.fill(0);
  }
}

void Input::ClearPointers() {
  for (Pointer& p : pointers_) p.button = Button{};
}

bool Input::AnyKeyPressed() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const Button& b) { return b.pressed; });
}

bool Input::PadHeld(int pad, PadButton b) const {
  int i = static_cast<int>(b);
  return PadConnected(pad) && i >= 0 && i < static_cast<int>(PadButton::Count) &&
         pads_[At(pad)].buttons[At(i)].held;
}

bool Input::PadPressed(int pad, PadButton b) const {
  int i = static_cast<int>(b);
  return PadConnected(pad) && i >= 0 && i < static_cast<int>(PadButton::Count) &&
         pads_[At(pad)].buttons[At(i)].pressed;
}

bool Input::PadReleased(int pad, PadButton b) const {
  // Unlike held and pressed, a release is reported for a pad that was lost this very frame.
  int i = static_cast<int>(b);
  return ValidPad(pad) && i >= 0 && i < static_cast<int>(PadButton::Count) &&
         pads_[At(pad)].buttons[At(i)].released;
}

double Input::PadAxisValue(int pad, PadAxis a) const {
  int i = static_cast<int>(a);
  if (!PadConnected(pad) || i < 0 || i >= static_cast<int>(PadAxis::Count)) return 0;
  // Backends scale a signed 16-bit reading, so the far end can overshoot 1 slightly.
  double v = std::clamp(pads_[At(pad)].axes[At(i)], -1.0, 1.0);
  return std::abs(v) >= deadZone_ ? v : 0;  // also turns a NaN reading into rest
}

bool Input::AnyPointerHeld() const {
  for (const Pointer& p : pointers_)
    if (p.button.held) return true;
  return false;
}

// Catches a tap that goes down and up within one frame, which leaves `held` false but `pressed`
// true.
bool Input::AnyPointerPressed() const {
  for (const Pointer& p : pointers_)
    if (p.button.pressed) return true;
  return false;
}

}  // namespace nubo
