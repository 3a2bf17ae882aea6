// Cursor: the keyboard and game-pad cursor of the menus. Left and right (g_KeyLeft, g_KeyRight)
// walk it round the ring of the screen, g_KeyIndex being where it stands; A (g_KeyA) presses what
// it stands on with the very press a touch would make, refusals and all. A stream of glowing red
// and yellow puffs rises from under the button or reward block it stands on.
//
// The main menu's ring is BtnMenuPlay, BtnRate (FullScreen where there is none), BtnSfxOnOff,
// BtnMusicOnOff and BtnZKW: the switches and the studio work from the main page, waiting below
// the screen. While the daily reward panel is open the ring is its three blocks instead. On the
// language screen the ring is the ten flags, which follow the language themselves.
//
// It stands only where KeyPadControls stands, holds still while a box or a fade is on screen, and
// goes for the rest of the visit once play, the options or the leaderboard are pressed.
#pragma once

#include "effects/ParticleEffect.h"

namespace nubo {

class Cursor : public Kind<Cursor, ParticleEffect> {
 public:
  static constexpr const char* kKindName = "Cursor";
  static constexpr int kMenuRing = 5;
  static constexpr int kRewardRing = 3;
  static constexpr int kFlagsRing = 10;
  static constexpr int kMenuDepth = 92;
  static constexpr int kStream = 4;  // puffs a frame once the first target is fully opaque

  int ring = 0;  // positions in the ring of the current screen

  void Create() override;
  void Step() override;

  // The entity at a position of the main menu's ring; null where none stands.
  Entity* MenuTarget(int position) const;
  // The reward block at a position of the panel's ring; null where none stands.
  Entity* RewardTarget(int position) const;

 private:
  // Moves g_KeyIndex one step round the ring, by this frame's flags.
  void Walk(int direction);
  // Puts the stream under the target, lit once `lighter` is fully opaque.
  void StandUnder(const Entity& target, double height, int depth, const Entity* lighter);
  bool streaming_ = false;
};

// Takes the menu cursor away for the rest of the scene: play, the options and the leaderboard
// leave the main page for good.
void RemoveMenuCursor(Game& game);

}  // namespace nubo
