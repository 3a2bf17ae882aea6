#include "platform/Platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "platform/EndSignals.h"
#include "platform/Utf8.h"

namespace nubo {
namespace {

// SDL works out which vector units the processor has at the first question and keeps the answer,
// but not safely for two threads asking first at once, as the game's threads may as it starts: it
// may then keep an answer without SSE2 for the rest of the run (in two full-screen starts of
// fifteen), and its stretches and blits take their plain loops, four times slower and in places
// a level darker. Asked here, before main and before any thread, it answers once for all.
[[maybe_unused]] const bool kProcessorKnown = SDL_HasSSE2() == SDL_TRUE;

// Goes by the key's symbol, not its place on the keyboard, so the layout counts. Left and right
// modifiers become one key, as do Return and the keypad's Enter. A key that comes out as None is
// dropped by KeyOrTextEvent.
Key FromSdl(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return Key::Ctrl;
    case SDLK_LALT:
    case SDLK_RALT:
      return Key::Alt;
    default:
      break;
  }
  // SDL numbers the letters in a row, so SDLK_c lies 2 past SDLK_a and gives Key::A + 2. This and
  // the two ranges below hold only while Key lists its letters, digits and function keys
  // consecutively and in the same order.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  return Key::None;
}

// The default stands for the d-pad's right, so a caller must first rule out other numbers with
// KnownButton.
PadButton FromSdlButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpLeft;
    default:
      return PadButton::DpRight;
  }
}

// SDL numbers further buttons, such as paddles, after the d-pad's right. Without this test
// FromSdlButton would report them as DpRight.
bool KnownButton(Uint8 b) {
  return b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}

InputEvent OfType(InputEvent::Type type) {
  InputEvent e;
  e.type = type;
  return e;
}

// `pad` is the slot in the pad tables, not SDL's instance id.
InputEvent PadInputEvent(InputEvent::Type type, int pad) {
  InputEvent e = OfType(type);
  e.device = pad;
  return e;
}

// The system's text input (and its on-screen keyboard) is on exactly while the text dialog is.
void MatchTextInput(bool wantText) {
  // This runs at every poll, so SDL is called only when its state differs from the wanted one.
  if (wantText == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (wantText)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

// The program's life: asked to end, put away (minimised) and brought back. False for any other
// event; `running` turns false once the program is asked to end.
bool LifecycleEvent(const SDL_Event& ev, std::vector<InputEvent>& out, bool& running) {
  // Handled first because ev.window, read below, has a meaning only for window events.
  if (ev.type == SDL_QUIT) {
    // Recorded like any input, so that a replay ends on the frame the run ended on.
    out.push_back(OfType(InputEvent::Type::Quit));
    running = false;
    return true;
  }
  if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
    out.push_back(OfType(InputEvent::Type::Suspend));
    return true;
  }
  if (ev.window.event == SDL_WINDOWEVENT_RESTORED) {
    out.push_back(OfType(InputEvent::Type::Resume));
    return true;
  }
  return false;
}

// The window's own events: focus lost and gained, and a new size to letter-box into.
void WindowEvent(const SDL_Event& ev, Graphics& graphics, std::vector<InputEvent>& out) {
  if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
    out.push_back(OfType(InputEvent::Type::FocusLost));
  else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
    out.push_back(OfType(InputEvent::Type::FocusGained));
  else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
           ev.window.event == SDL_WINDOWEVENT_EXPOSED)
    graphics.HandleResize();
}

// Text and composition events return early, so everything from the repeat test on deals with a key
// going down or up.
void KeyOrTextEvent(const SDL_Event& ev, bool wantText, std::vector<InputEvent>& out) {
  InputEvent e;
  if (ev.type == SDL_TEXTINPUT) {
    e.type = InputEvent::Type::Text;
    e.text = ev.text.text;
    out.push_back(e);
    return;
  }
  if (ev.type == SDL_TEXTEDITING) {
    // An input method's composition so far; the text comes later as SDL_TEXTINPUT.
    e.type = InputEvent::Type::Compose;
    e.text = ev.edit.text;
    out.push_back(e);
    return;
  }
  // SDL sends further key-down events while a key is held. Dropping them here, ahead of the paste,
  // also means that holding Ctrl+V pastes once.
  if (ev.key.repeat) return;
  e.key = FromSdl(ev.key.keysym.sym);
  if (e.key == Key::None) return;
  // Ctrl+V in the text dialog arrives as the clipboard's text typed, so a recorded run replays
  // the same paste on any machine.
  if (wantText && ev.type == SDL_KEYDOWN && e.key == Key::V && (ev.key.keysym.mod & KMOD_CTRL)) {
    // The string belongs to the caller and must go back through SDL_free, so it is copied into the
    // event first. An empty clipboard adds no event.
    if (char* clip = SDL_GetClipboardText()) {
      e.type = InputEvent::Type::Text;
      e.key = Key::None;
      e.text = clip;
      SDL_free(clip);
      if (!e.text.empty()) out.push_back(e);
    }
    return;
  }
  e.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
  out.push_back(e);
}

// The mouse is pointer 0, its left button the only one.
void MouseEvent(const SDL_Event& ev, Graphics& graphics, std::vector<InputEvent>& out) {
  // The type is tested first: a motion event has no valid ev.button to look at.
  if (ev.type != SDL_MOUSEMOTION && ev.button.button != SDL_BUTTON_LEFT) return;
  const int mx = ev.type == SDL_MOUSEMOTION ? ev.motion.x : ev.button.x;
  const int my = ev.type == SDL_MOUSEMOTION ? ev.motion.y : ev.button.y;
  const Point p = graphics.WindowToView(mx, my);
  InputEvent e;
  e.x = p.x;
  e.y = p.y;
  e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
           : ev.type == SDL_MOUSEBUTTONUP ? InputEvent::Type::PointerUp
                                          : InputEvent::Type::PointerMove;
  // Many moves a frame say no more than the last one.
  if (e.type == InputEvent::Type::PointerMove && !out.empty() &&
      out.back().type == InputEvent::Type::PointerMove && out.back().device == 0) {
    // Only the event directly before is replaced. Move, press, move keeps all three, so a press is
    // never seen out of its place in the movement.
    out.back() = e;
  } else {
    out.push_back(e);
  }
}

}  // namespace

// Harmless after an explicit Close or when Open never ran, since Close returns at once without
// SDL.
Platform::~Platform() {
  Close();
}

bool Platform::Open(const PlatformConfig& config, std::string& error) {
  config_ = config;
  // A signal ends a headless run as it does a windowed one, so SDL's own handlers, which only
  // post a quit event to a window's queue, are kept out: the game's are the only ones.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (config.endOnSignals && !catching_) {
    CatchEndSignals();
    catching_ = true;
  }
  // SDL and its add-ons speak through SDL's log: their lines go out as the game's own.
  SDL_LogSetOutputFunction(
      [](void*, int, SDL_LogPriority, const char* message) {
        std::fprintf(stderr, "nubo: %s\n", ShownPath(message ? message : "").c_str());
      },
      nullptr);
  if (!config.window) {
    // Same pictures on every machine, and no device is ever touched.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  Uint32 flags = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  if (config.window) flags |= SDL_INIT_GAMECONTROLLER;
  if (SDL_Init(flags) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  sdl_ = true;
  IMG_Init(IMG_INIT_PNG);
  GraphicsConfig g;
  g.window = config.window;
  g.draw = config.draw;
  g.fullscreen = config.fullscreen;
  g.windowWidth = config.windowWidth;
  g.windowHeight = config.windowHeight;
  g.renderer = config.renderer;
  g.checkDrawing = config.checkDrawing;
  if (!graphics.Open(g, error)) return false;
  audio.Open(config.audio && config.window);
  if (!manifest.LoadDirectory(config.assetDir, error)) return false;
  if (!graphics.LoadAssets(manifest, config.assetDir, error)) return false;
  if (!audio.LoadAssets(manifest, config.assetDir, error)) return false;
  if (config.window) {
    system.SetOpenUrlsForReal(true);
    // Typed text is wanted only while the text dialog asks for it.
    SDL_StopTextInput();
  }
  return true;
}

void Platform::Close() {
  // The program closes its platform after its files: from here on a signal does what it does
  // by default.
  if (catching_) {
    ReleaseEndSignals();
    catching_ = false;
  }
  if (!sdl_) return;
  for (auto& p : pads_) {
    if (p) SDL_GameControllerClose(static_cast<SDL_GameController*>(p));
    p = nullptr;
  }
  audio.Close();
  graphics.Close();
  IMG_Quit();
  SDL_Quit();
  sdl_ = false;
}

bool Platform::EndSignalled() const {
  return catching_ && nubo::EndSignalled();
}

// Maps SDL's arbitrary finger ids to slots, where -1 marks a free one. If finger 73 lands while
// slot 0 is taken, it gets slot 1 and is found there until it lifts. Known fingers are looked up
// first, so a finger cannot hold two slots. The result is -1 when the finger is unknown and may
// not be added, or no slot is free.
int Platform::FingerDevice(long long finger, bool create) {
  for (int i = 0; i < Input::kPointers; ++i)
    if (fingers_[i] == finger) return i;
  if (!create) return -1;
  for (int i = 0; i < Input::kPointers; ++i)
    if (fingers_[i] == -1) {
      fingers_[i] = finger;
      return i;
    }
  return -1;
}

bool Platform::PollEvents(std::vector<InputEvent>& out) {
  bool running = true;
  // Asked once, so every event of this poll is judged by the same answer.
  const bool wantText = services.dialog.IsOpen();
  MatchTextInput(wantText);
  SDL_Event ev;
  // A quit does not end the loop: events queued behind it are still delivered, and `running` stays
  // false.
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
      case SDL_WINDOWEVENT:
        // The break leaves the switch only. LifecycleEvent takes every SDL_QUIT, so WindowEvent
        // sees nothing but window events.
        if (LifecycleEvent(ev, out, running)) break;
        WindowEvent(ev, graphics, out);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
      case SDL_TEXTINPUT:
      case SDL_TEXTEDITING:
        KeyOrTextEvent(ev, wantText, out);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
        MouseEvent(ev, graphics, out);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        FingerEvent(ev, out);
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
      case SDL_CONTROLLERAXISMOTION:
        PadEvent(ev, out);
        break;
      default:
        break;
    }
  }
  return running;
}

void Platform::FingerEvent(const SDL_Event& ev, std::vector<InputEvent>& out) {
  // Only a touch going down may claim a slot. A finger that found none stays ignored until it
  // lifts, even if a slot frees up while it moves.
  const int dev = FingerDevice(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
  if (dev < 0) return;
  // SDL gives finger positions as fractions of the window: 0.5 across a window 1280 wide is 640,
  // which WindowToView then converts as it does for the mouse.
  const Point p = graphics.WindowToView(ev.tfinger.x * static_cast<float>(graphics.WindowWidth()),
                                        ev.tfinger.y * static_cast<float>(graphics.WindowHeight()));
  InputEvent e;
  e.x = p.x;
  e.y = p.y;
  e.device = dev;
  e.type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
           : ev.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                     : InputEvent::Type::PointerMove;
  // The event already holds the number, so the slot can be freed for the next finger at once.
  if (ev.type == SDL_FINGERUP) fingers_[dev] = -1;
  out.push_back(e);
}

void Platform::PadEvent(const SDL_Event& ev, std::vector<InputEvent>& out) {
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // When a pad is added, `which` is a device index; in the other controller events it is an
      // instance id, the value kept in padInstance_.
      PadAdded(ev.cdevice.which, out);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (int i = 0; i < Input::kPads; ++i) {
        if (padInstance_[i] != ev.cdevice.which) continue;
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pads_[i]));
        pads_[i] = nullptr;
        padInstance_[i] = -1;
        out.push_back(PadInputEvent(InputEvent::Type::PadDisconnect, i));
      }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (!KnownButton(ev.cbutton.button)) return;
      for (int i = 0; i < Input::kPads; ++i) {
        // A pad that was left closed matches no slot, so its events vanish here.
        if (padInstance_[i] != ev.cbutton.which) continue;
        InputEvent e = PadInputEvent(ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::PadDown
                                                                         : InputEvent::Type::PadUp,
                                     i);
        e.button = FromSdlButton(ev.cbutton.button);
        out.push_back(e);
      }
      return;
    case SDL_CONTROLLERAXISMOTION:
      for (int i = 0; i < Input::kPads; ++i) {
        // The bound keeps the cast below within SDL's own axes; PadAxis has to number them in
        // SDL's order.
        if (padInstance_[i] != ev.caxis.which || ev.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) continue;
        InputEvent e = PadInputEvent(InputEvent::Type::PadAxis, i);
        e.axis = static_cast<PadAxis>(ev.caxis.axis);
        // The raw range is lopsided: 32767 gives exactly 1, but -32768 gives about -1.00003, which
        // the next line brings back to -1.
        e.value = ev.caxis.value / 32767.0;
        if (e.value < -1) e.value = -1;
        out.push_back(e);
      }
      return;
    default:
      return;
  }
}

void Platform::PadAdded(int deviceIndex, std::vector<InputEvent>& out) {
  // SDL may announce a pad twice (once at start-up, once as the device appears): a pad already
  // open keeps its number. A fifth pad is left closed; the game reads four.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  bool known = false;
  // An instance id counts only where a pad is open in that slot.
  for (int i = 0; i < Input::kPads; ++i) known |= pads_[i] && padInstance_[i] == id;
  if (known) return;
  for (int i = 0; i < Input::kPads; ++i) {
    // The lowest free slot wins: if pad 0 is unplugged while pad 1 stays, the next pad to appear
    // becomes pad 0.
    if (pads_[i]) continue;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    // A pad that cannot be opened leaves the slot free and is not announced.
    if (!c) return;
    pads_[i] = c;
    padInstance_[i] = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    out.push_back(PadInputEvent(InputEvent::Type::PadConnect, i));
    return;
  }
}

double Platform::Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void Platform::SleepMs(int ms) {
  // Without the test a negative wait would turn into a huge unsigned one: -1 becomes 4294967295
  // ms, over 49 days.
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

}  // namespace nubo
