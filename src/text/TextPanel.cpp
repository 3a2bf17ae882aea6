/*
 * Covers a box with nine images of one sprite, so that only the edges and the middle stretch.
 */
#include "text/TextPanel.h"

#include <algorithm>

#include "core/Game.h"

namespace nubo {

void DrawTextPanel(Game& game, double left, double top, double right, double bottom, double alpha) {
  const SpriteId panel = game.Sprite("spr_TextPanel");
  if (panel == kNoSprite || right <= left || bottom <= top || alpha <= 0) return;
  Graphics& gfx = game.graphics();
  const double slice = gfx.Sprite(panel).w;
  // At most half of each side, so opposite corners cannot overlap: a slice of 16 in a box 20 high
  // gives 10, and the middle row, now 0 high, is skipped.
  const double corner = std::min({slice, (right - left) / 2, (bottom - top) / 2});
  // Columns and rows of the nine slices: corner, stretched middle, corner.
  const double xs[] = {left, left + corner, right - corner, right};
  const double ys[] = {top, top + corner, bottom - corner, bottom};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const double w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
      if (w <= 0 || h <= 0) continue;
      gfx.DrawSpriteStretched(panel, row * 3 + col, xs[col], ys[row], w, h, kWhite, alpha);
    }
}

}  // namespace nubo
