// The platform: every facility the game stands on, opened together. A windowed run uses a
// window, an accelerated renderer, the sound device and game controllers; a headless run uses
// SDL's dummy drivers and draws on the processor's canvas, with input only from code or a script.
#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Manifest.h"
#include "platform/Services.h"
#include "platform/System.h"

union SDL_Event;

namespace nubo {

struct PlatformConfig {
  bool window = false;
  bool draw = true;
  bool audio = false;
  bool fullscreen = false;
  int windowWidth = 0, windowHeight = 0;  // 0: the field's shape, fitted to the display
  std::string renderer = "auto";          // auto, accelerated or software (windows only)
  bool checkDrawing = false;              // on the canvas: GraphicsConfig::checkDrawing
  // The program's own run: SIGTERM, SIGINT and SIGHUP (Ctrl+C, Ctrl+Break and the console's
  // closing on Windows) ask it to end (EndSignalled). Off, a signal does what it always does.
  bool endOnSignals = false;
  std::string assetDir = NUBO_ASSET_DIR;
};

class Platform {
 public:
  Platform() = default;
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // Starts SDL and every facility, then loads the manifest's assets. The error names what
  // failed, a missing asset by its file.
  bool Open(const PlatformConfig& config, std::string& error);
  void Close();
  const PlatformConfig& Config() const { return config_; }
  bool Windowed() const { return config_.window; }

  // Window runs: turns the system's events into input events. False once the window closes.
  bool PollEvents(std::vector<InputEvent>& out);
  // Whether the system has asked the program to end by a signal (PlatformConfig::endOnSignals).
  bool EndSignalled() const;

  static double Seconds();  // a steady clock for pacing and measuring, never for the game
  static void SleepMs(int ms);

  Graphics graphics;
  Audio audio;
  Input input;
  System system;
  Services services;
  Manifest manifest;

 private:
  int FingerDevice(long long finger, bool create);
  // PollEvents by family; the others (keys and text, the mouse, the window and the program's
  // life) need nothing of the platform's own and live beside it.
  void FingerEvent(const SDL_Event& ev, std::vector<InputEvent>& out);
  void PadEvent(const SDL_Event& ev, std::vector<InputEvent>& out);
  void PadAdded(int deviceIndex, std::vector<InputEvent>& out);
  PlatformConfig config_;
  bool sdl_ = false;
  bool catching_ = false;          // the end signals are caught for this platform
  void* pads_[Input::kPads] = {};  // SDL_GameController*
  int padInstance_[Input::kPads] = {-1, -1, -1, -1};
  long long fingers_[Input::kPointers] = {-1, -1, -1, -1, -1};
};

}  // namespace nubo
