#include "platform/Platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "platform/Utf8.h"

namespace nubo {
namespace {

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
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  return Key::None;
}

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

bool KnownButton(Uint8 b) {
  return b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}

}  // namespace

Platform::~Platform() {
  Close();
}

bool Platform::Open(const PlatformConfig& config, std::string& error) {
  config_ = config;
  // SDL and its add-ons speak through SDL's log: their lines go out as the game's own.
  SDL_LogSetOutputFunction(
      [](void*, int, SDL_LogPriority, const char* message) {
        std::fprintf(stderr, "nubo: %s\n", Escaped(message ? message : "", kNoQuoteLimit).c_str());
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
  const bool wantText = services.dialog.IsOpen();
  if (wantText != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (wantText)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    InputEvent e;
    switch (ev.type) {
      case SDL_QUIT:
        // Recorded like any input, so that a replay ends on the frame the run ended on.
        e.type = InputEvent::Type::Quit;
        out.push_back(e);
        running = false;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (ev.key.repeat) break;
        e.key = FromSdl(ev.key.keysym.sym);
        if (e.key == Key::None) break;
        // Ctrl+V in the text dialog arrives as the clipboard's text typed, so a recorded run
        // replays the same paste on any machine.
        if (wantText && ev.type == SDL_KEYDOWN && e.key == Key::V &&
            (ev.key.keysym.mod & KMOD_CTRL)) {
          if (char* clip = SDL_GetClipboardText()) {
            e.type = InputEvent::Type::Text;
            e.key = Key::None;
            e.text = clip;
            SDL_free(clip);
            if (!e.text.empty()) out.push_back(e);
          }
          break;
        }
        e.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        out.push_back(e);
        break;
      case SDL_TEXTINPUT:
        e.type = InputEvent::Type::Text;
        e.text = ev.text.text;
        out.push_back(e);
        break;
      case SDL_TEXTEDITING:
        // An input method's composition so far; the text comes later as SDL_TEXTINPUT.
        e.type = InputEvent::Type::Compose;
        e.text = ev.edit.text;
        out.push_back(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: {
        if (ev.type != SDL_MOUSEMOTION && ev.button.button != SDL_BUTTON_LEFT) break;
        const int mx = ev.type == SDL_MOUSEMOTION ? ev.motion.x : ev.button.x;
        const int my = ev.type == SDL_MOUSEMOTION ? ev.motion.y : ev.button.y;
        const Point p = graphics.WindowToView(mx, my);
        e.x = p.x;
        e.y = p.y;
        e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                 : ev.type == SDL_MOUSEBUTTONUP ? InputEvent::Type::PointerUp
                                                : InputEvent::Type::PointerMove;
        // Many moves a frame say no more than the last one.
        if (e.type == InputEvent::Type::PointerMove && !out.empty() &&
            out.back().type == InputEvent::Type::PointerMove && out.back().device == 0) {
          out.back() = e;
        } else {
          out.push_back(e);
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        const int dev = FingerDevice(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
        if (dev < 0) break;
        const Point p =
            graphics.WindowToView(ev.tfinger.x * static_cast<float>(graphics.WindowWidth()),
                                  ev.tfinger.y * static_cast<float>(graphics.WindowHeight()));
        e.x = p.x;
        e.y = p.y;
        e.device = dev;
        e.type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                 : ev.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                           : InputEvent::Type::PointerMove;
        if (ev.type == SDL_FINGERUP) fingers_[dev] = -1;
        out.push_back(e);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED: {
        // SDL may announce a pad twice (once at start-up, once as the device appears): a pad
        // already open keeps its number. A fifth pad is left closed; the game reads four.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(ev.cdevice.which);
        bool known = false;
        for (int i = 0; i < Input::kPads; ++i) known |= pads_[i] && padInstance_[i] == id;
        if (known) break;
        for (int i = 0; i < Input::kPads; ++i) {
          if (pads_[i]) continue;
          SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which);
          if (!c) break;
          pads_[i] = c;
          padInstance_[i] = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
          e.type = InputEvent::Type::PadConnect;
          e.device = i;
          out.push_back(e);
          break;
        }
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED:
        for (int i = 0; i < Input::kPads; ++i) {
          if (padInstance_[i] != ev.cdevice.which) continue;
          SDL_GameControllerClose(static_cast<SDL_GameController*>(pads_[i]));
          pads_[i] = nullptr;
          padInstance_[i] = -1;
          e.type = InputEvent::Type::PadDisconnect;
          e.device = i;
          out.push_back(e);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (!KnownButton(ev.cbutton.button)) break;
        for (int i = 0; i < Input::kPads; ++i) {
          if (padInstance_[i] != ev.cbutton.which) continue;
          e.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::PadDown
                                                       : InputEvent::Type::PadUp;
          e.device = i;
          e.button = FromSdlButton(ev.cbutton.button);
          out.push_back(e);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        for (int i = 0; i < Input::kPads; ++i) {
          if (padInstance_[i] != ev.caxis.which || ev.caxis.axis >= SDL_CONTROLLER_AXIS_MAX)
            continue;
          e.type = InputEvent::Type::PadAxis;
          e.device = i;
          e.axis = static_cast<PadAxis>(ev.caxis.axis);
          e.value = ev.caxis.value / 32767.0;
          if (e.value < -1) e.value = -1;
          out.push_back(e);
        }
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          e.type = InputEvent::Type::Suspend;
          out.push_back(e);
        } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) {
          e.type = InputEvent::Type::Resume;
          out.push_back(e);
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          e.type = InputEvent::Type::FocusLost;
          out.push_back(e);
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          e.type = InputEvent::Type::FocusGained;
          out.push_back(e);
        } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          graphics.HandleResize();
        }
        break;
      default:
        break;
    }
  }
  return running;
}

double Platform::Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void Platform::SleepMs(int ms) {
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

}  // namespace nubo
