/*
 * Merges the keyboard and the current pad into the shared play flags, but only in the play, serve
 * and caught states with no message box open; otherwise Step returns early and the flags keep
 * their last values.
 */
#include "controls/Draw_buttons.h"

#include "core/Game.h"
#include "core/InputLayout.h"
#include "text/MessageBox.h"

namespace nubo {
namespace {

// The layout's key column names keys by their keyboard code; P is the only one it holds.
Key KeyFromCode(int code) {
  // Relies on Key's letters running in order: code 80, P, gives Key::A + 15.
  if (code >= 'A' && code <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + code - 'A');
  if (code == 32) return Key::Space;
  return Key::None;
}

}  // namespace

void Draw_buttons::Create() {
  visible = false;
  Engine_Init_Keys(*game);
}

void Draw_buttons::Step() {
  Globals& g = game->g;
  if (MessageBoxOpen(*game)) return;
  const int s = g.g_GameState;
  if (s != STATE_PLAY && s != STATE_SERVE && s != STATE_CAUGHT) return;
  const Input& in = game->input();
  const auto pad = static_cast<std::size_t>(g.g_GamePadIndex);
  g.KEY_PAUSE = 0;
  g.KEY_ATK = in.KeyPressed(g.g_DefaultKeyA) || g.g_GP_A[pad];
  g.KEY_LEFT = in.KeyHeld(g.g_DefaultKey_D_Left) || g.g_GP_D_LeftCont[pad];
  g.KEY_RIGHT = in.KeyHeld(g.g_DefaultKey_D_Right) || g.g_GP_D_RightCont[pad];
  // Opposite directions held together cancel out, even when one comes from the pad.
  if (g.KEY_LEFT && g.KEY_RIGHT) g.KEY_LEFT = g.KEY_RIGHT = 0;
  if (g.g_PauseGame == 0)
    g.KEY_PAUSE = in.KeyPressed(KeyFromCode(g.g_UIPosArray[kUIPauseRow][3])) || g.g_GP_Start[pad];
}

}  // namespace nubo
