// The dark, cloud-cornered ground that a line of text stands on where the sky behind it is
// bright: the same family as the message box, at any size.
#pragma once

#include "platform/Graphics.h"
#include "platform/Types.h"

namespace nubo {

class Game;

// The panel's picture leaves a rim this wide between each edge of the box and the ground inside
// it. The cloud puffs on its top corners reach a little way onto the ground, so a line keeps
// some room inside the rim.
inline constexpr double kTextPanelRimSide = 11, kTextPanelRimTop = 13, kTextPanelRimBottom = 11;

// Fills the box from (left, top) to (right, bottom), in the units of the layer being drawn,
// at the given opacity. The corners keep their drawn size (smaller only on a box too small for
// them); the edges and the middle stretch.
void DrawTextPanel(Game& game, double left, double top, double right, double bottom,
                   double alpha = 1);
// The same for any picture of nine slices (corners, edges and middle, row by row).
void DrawNineSlices(Game& game, SpriteId slices, const Box& box, double alpha = 1);

// The ground of a panel drawn over `panel`: where its text belongs, inside the rim.
Box TextPanelGround(const Box& panel);

}  // namespace nubo
