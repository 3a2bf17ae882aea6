/*
 * Draws a picture of nine slices over a box, piece by piece, with the text panel as one such
 * picture; the ground is plain arithmetic on the box and draws nothing.
 */
#include "text/TextPanel.h"

#include <algorithm>

#include "core/Game.h"

namespace nubo {

void DrawTextPanel(Game& game, double left, double top, double right, double bottom, double alpha) {
  DrawNineSlices(game, game.Sprite("spr_TextPanel"), {left, top, right, bottom}, alpha);
}

void DrawNineSlices(Game& game, SpriteId slices, const Box& box, double alpha) {
  if (slices == kNoSprite || box.right <= box.left || box.bottom <= box.top || alpha <= 0) return;
  Graphics& gfx = game.graphics();
  const double slice = gfx.Sprite(slices).w;
  // Half the box caps the corner so opposite corners meet, never overlap: 32-unit slices on a box
  // 20 high get corners of 10.
  const double corner = std::min({slice, box.Width() / 2, box.Height() / 2});
  // Columns and rows of the nine slices: corner, stretched middle, corner.
  const double xs[] = {box.left, box.left + corner, box.right - corner, box.right};
  const double ys[] = {box.top, box.top + corner, box.bottom - corner, box.bottom};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const double w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
      // Capped corners leave the middle column or row no size.
      if (w <= 0 || h <= 0) continue;
      gfx.DrawSpriteStretched(slices, row * 3 + col, xs[col], ys[row], w, h, kWhite, alpha);
    }
}

Box TextPanelGround(const Box& panel) {
  // A 100 by 50 panel leaves 78 by 26.
  return {panel.left + kTextPanelRimSide, panel.top + kTextPanelRimTop,
          panel.right - kTextPanelRimSide, panel.bottom - kTextPanelRimBottom};
}

}  // namespace nubo
