#include "controls/KeyPadControls.h"

#include "core/Game.h"

namespace nubo {

void KeyPadControls::Create() {
  visible = false;
  // A press heard by the last scene is not heard again by this one.
  Globals& g = this->g();
  g.g_KeyA = g.g_KeyB = g.g_KeyLeft = g.g_KeyRight = g.g_KeyStart = 0;
}

void KeyPadControls::Step() {
  Globals& g = this->g();
  const Input& in = game->input();
  const auto pad = static_cast<std::size_t>(g.g_GamePadIndex);
  g.g_KeyLeft = in.KeyPressed(g.g_DefaultKey_D_Left) || g.g_GP_D_Left[pad];
  g.g_KeyRight = in.KeyPressed(g.g_DefaultKey_D_Right) || g.g_GP_D_Right[pad];
  g.g_KeyA = in.KeyPressed(g.g_DefaultKeyA) || g.g_GP_A[pad];
  g.g_KeyB = in.KeyPressed(g.g_DefaultKeyB) || g.g_GP_B[pad];
  g.g_KeyStart = in.KeyPressed(g.g_DefaultKeyStart) || g.g_GP_Start[pad];
}

}  // namespace nubo
