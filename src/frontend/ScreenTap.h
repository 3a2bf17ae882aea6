// How the screens around the game hear a tap: a touch or the left mouse button going down
// anywhere, in this frame. The menu flags of the keyboard and pads count as one on the screens
// that say so.
#pragma once

namespace nubo {

class Game;

// A tap (any finger, or the mouse, going down in this frame), or the A or Start menu flag.
bool ScreenTappedOrConfirmed(Game& game);

}  // namespace nubo
