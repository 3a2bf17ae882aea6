// Input: the state of keys, pointers (mouse and touch) and game pads for the current frame,
// built only from InputEvents. Window events, the --input script and the autoplayer all arrive
// as the same events, so a recorded run replays exactly.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace nubo {

enum class Key : int {
  None,
  Left,
  Right,
  Up,
  Down,
  Space,
  Return,
  Escape,
  Backspace,
  Delete,
  Tab,
  Home,
  End,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Ctrl,  // either Control key
  Alt,   // either Alt key
  Count
};
// SDL's key names: "Left", "Space", "Return", "A", "0", "F1".
const char* KeyName(Key k);
Key KeyFromName(std::string_view name);  // Key::None when unknown; case-insensitive

enum class PadButton : int {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpUp,
  DpDown,
  DpLeft,
  DpRight,
  Count
};
// SDL's game-controller names: "a", "start", "dpleft", "leftshoulder".
const char* PadButtonName(PadButton b);
bool PadButtonFromName(std::string_view name, PadButton& out);

enum class PadAxis : int { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
const char* PadAxisName(PadAxis a);  // "leftx", "lefty", "rightx", "righty", ...
bool PadAxisFromName(std::string_view name, PadAxis& out);

struct InputEvent {
  enum class Type {
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    PadConnect,
    PadDisconnect,
    PadDown,
    PadUp,
    PadAxis,
    Text,     // text typed, or committed by an input method
    Compose,  // an input method's composition so far, not yet typed; empty when it ends
    Suspend,
    Resume,
    FocusLost,    // the window no longer hears the keyboard
    FocusGained,  // it does again
    Quit,         // the window was closed: the program ends before this frame runs
  };
  Type type = Type::KeyDown;
  Key key = Key::None;
  double x = 0, y = 0;  // pointer position in field units
  int device = 0;       // pointer device (0 mouse or first finger, up to 4) or pad 0..3
  PadButton button = PadButton::A;
  nubo::PadAxis axis = nubo::PadAxis::LeftX;
  double value = 0;  // axis value -1..1
  std::string text;  // typed text, UTF-8

  // Field by field, unused fields included: a replayed event equals the recorded one.
  bool operator==(const InputEvent&) const = default;
};

class Input {
 public:
  static constexpr int kPointers = 5;
  static constexpr int kPads = 4;

  void BeginFrame();  // forgets this frame's presses, releases, typed text and events
  // Pointer events of devices beyond kPointers and pad events of pads beyond kPads, or of a pad
  // that is not connected, change no state (they still appear in FrameEvents).
  void Apply(const InputEvent& e);
  void Clear();  // every key, pointer and button up; pads stay connected
  // Every pointer up, with no release: a press that was answered must not be seen again this
  // frame, nor released later. The positions stay.
  void ClearPointers();

  bool KeyHeld(Key k) const { return keys_[Index(k)].held; }
  bool KeyPressed(Key k) const { return keys_[Index(k)].pressed; }
  bool KeyReleased(Key k) const { return keys_[Index(k)].released; }
  bool AnyKeyPressed() const;
  // While Alt is held a key pressed is the window's shortcut (Alt+Enter), not the game's: it is
  // not seen as pressed or held, only here, so that no message box or menu answers it.
  bool ShortcutPressed(Key k) const { return keys_[Index(k)].shortcut; }

  bool PointerHeld(int device = 0) const { return pointers_[Dev(device)].button.held; }
  bool PointerPressed(int device = 0) const { return pointers_[Dev(device)].button.pressed; }
  bool PointerReleased(int device = 0) const { return pointers_[Dev(device)].button.released; }
  // Any finger or the mouse: held down, or gone down in this frame.
  bool AnyPointerHeld() const;
  bool AnyPointerPressed() const;
  double PointerX(int device = 0) const { return pointers_[Dev(device)].x; }
  double PointerY(int device = 0) const { return pointers_[Dev(device)].y; }

  bool PadConnected(int pad) const { return ValidPad(pad) && pads_[At(pad)].connected; }
  bool PadHeld(int pad, PadButton b) const;
  bool PadPressed(int pad, PadButton b) const;
  bool PadReleased(int pad, PadButton b) const;
  // Stick and trigger values with the dead zone applied (inside it: 0).
  double PadAxisValue(int pad, PadAxis a) const;
  void SetDeadZone(double d) { deadZone_ = d; }
  double DeadZone() const { return deadZone_; }
  // A trigger counts as a held button beyond this value.
  void SetButtonThreshold(double t) { threshold_ = t; }
  double ButtonThreshold() const { return threshold_; }

  bool Suspended() const { return suspended_; }
  // False from a FocusLost until the next FocusGained; a window that never said is focused.
  bool Focused() const { return focused_; }
  const std::string& TypedText() const { return typed_; }
  // Every event applied this frame, in order: pad connections reach the game from here.
  const std::vector<InputEvent>& FrameEvents() const { return events_; }

 private:
  struct Button {
    bool held = false, pressed = false, released = false;
    bool shortcut = false;  // keys only: pressed while Alt was held
    void Down() {
      if (!held) pressed = true;
      held = true;
    }
    void Up() {
      if (held) released = true;
      held = false;
    }
  };
  struct Pointer {
    Button button;
    double x = 0, y = 0;
  };
  struct Pad {
    bool connected = false;
    std::array<Button, static_cast<int>(PadButton::Count)> buttons{};
    std::array<double, static_cast<int>(PadAxis::Count)> axes{};
  };
  // A key, pad, pointer, button or axis number already checked to be in range, as an index.
  static std::size_t At(int i) { return static_cast<std::size_t>(i); }
  static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
  static std::size_t Dev(int d) { return d < 0 || d >= kPointers ? 0 : At(d); }
  static bool ValidPad(int p) { return p >= 0 && p < kPads; }

  std::array<Button, static_cast<int>(Key::Count)> keys_{};
  std::array<Pointer, kPointers> pointers_{};
  std::array<Pad, kPads> pads_{};
  double deadZone_ = 0.25;
  double threshold_ = 0.5;
  bool suspended_ = false;
  bool focused_ = true;
  std::string typed_;
  std::vector<InputEvent> events_;
};

}  // namespace nubo
