// The dark, cloud-cornered ground that a line of text stands on where the sky behind it is
// bright: the same family as the message box, at any size.
#pragma once

namespace nubo {

class Game;

// Fills the box from (left, top) to (right, bottom), in the units of the layer being drawn,
// at the given opacity. The corners keep their drawn size (smaller only on a box too small for
// them); the edges and the middle stretch.
void DrawTextPanel(Game& game, double left, double top, double right, double bottom,
                   double alpha = 1);

}  // namespace nubo
