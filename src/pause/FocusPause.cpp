#include "pause/FocusPause.h"

#include "core/Game.h"
#include "core/GameState.h"
#include "pause/ButtonPause.h"

namespace nubo {
namespace {

// The states in which the pause button takes a touch.
bool Controllable(int s) {
  return s == STATE_PLAY || s == STATE_SERVE || s == STATE_CAUGHT;
}

}  // namespace

void FocusPause::Create() {
  visible = false;
  // It hears the pad come back, and the window regain the keyboard, during the pause too.
  freezable = false;
}

void FocusPause::Async(const AsyncEvent& e) {
  if (e.type == AsyncEvent::Type::PadDisconnected && e.pad >= 0 && e.pad == pad_) padLost_ = true;
  // A pad plugged in, that one or another, says the player is there.
  if (e.type == AsyncEvent::Type::PadConnected) padLost_ = false;
}

void FocusPause::Step() {
  const Globals& gl = g();
  const Input& in = game->input();
  const bool paused = gl.g_PauseGame == 1 || gl.g_PauseGoToPause == 1;
  if (paused) padLost_ = false;
  if (!paused && (padLost_ || !in.Focused()) && Controllable(gl.g_GameState)) {
    if (ButtonPause* b = game->world.Find<ButtonPause>()) b->Press();
    if (gl.g_PauseGoToPause == 1) padLost_ = false;
  }
  pad_ = in.PadConnected(gl.g_GamePadIndex) ? gl.g_GamePadIndex : -1;
}

}  // namespace nubo
