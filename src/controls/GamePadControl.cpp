/*
 * Copies pad state from Input into the shared per-pad arrays each step, while connection events
 * choose the index by which the play and menu mappers read those arrays.
 */
#include "controls/GamePadControl.h"

#include "core/Game.h"

namespace nubo {

void GamePadControl::Create() {
  visible = false;
  Globals& g = game->g;
  g.g_DefaultKey_D_Left = Key::Left;
  g.g_DefaultKey_D_Right = Key::Right;
  g.g_DefaultKeyA = Key::Space;
  g.g_DefaultKeyB = Key::X;
  g.g_DefaultKeyStart = Key::Return;
  for (auto* a : {&g.g_GP_D_LeftCont, &g.g_GP_D_RightCont, &g.g_GP_D_Left, &g.g_GP_D_Right,
                  &g.g_GP_A, &g.g_GP_B, &g.g_GP_Start})
    a->fill(0);
}

void GamePadControl::Step() {
  Globals& g = game->g;
  const Input& in = game->input();
  for (int p = 0; p < Input::kPads; ++p) {
    const auto i = static_cast<std::size_t>(p);
    // The Cont arrays follow a button held down, as the bat's movement needs; the rest follow a
    // fresh press.
    g.g_GP_D_LeftCont[i] = in.PadHeld(p, PadButton::DpLeft);
    g.g_GP_D_RightCont[i] = in.PadHeld(p, PadButton::DpRight);
    g.g_GP_D_Left[i] = in.PadPressed(p, PadButton::DpLeft);
    g.g_GP_D_Right[i] = in.PadPressed(p, PadButton::DpRight);
    g.g_GP_A[i] = in.PadPressed(p, PadButton::A);
    g.g_GP_B[i] = in.PadPressed(p, PadButton::B);
    g.g_GP_Start[i] = in.PadPressed(p, PadButton::Start);
  }
}

void GamePadControl::Async(const AsyncEvent& e) {
  const bool connected = e.type == AsyncEvent::Type::PadConnected;
  if (!connected && e.type != AsyncEvent::Type::PadDisconnected) return;
  // The mappers index the pad arrays with g_GamePadIndex unchecked, so a pad outside 0 to 3 must
  // not reach it.
  if (e.pad < 0 || e.pad >= Input::kPads) return;
  game->TraceEvent("pad", {{"pad", e.pad}, {"connected", connected ? 1 : 0}});
  // A disconnect is traced but leaves the index on its pad until another connects.
  if (!connected) return;
  game->g.g_GamePadIndex = e.pad;
  // Pads are read almost raw: the smallest stick movement counts.
  game->input().SetDeadZone(0.01);
  game->input().SetButtonThreshold(0.1);
}

}  // namespace nubo
