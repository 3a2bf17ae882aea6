/*
 * Draws and measures text in a style, putting back the drawing settings it changes. DrawText saves
 * them, applies the style, draws through draw_text_outline_ext and restores them.
 */
#include "text/TextStyle.h"

#include "core/Game.h"
#include "text/TextOutline.h"

namespace nubo {

void DrawText(Game& game, double x, double y, std::string_view text, const TextStyle& style) {
  Graphics& gfx = game.graphics();
  const FontId font = gfx.Font();
  const HAlign h = gfx.GetHAlign();
  const VAlign v = gfx.GetVAlign();
  const Colour colour = gfx.GetColour();
  const double alpha = gfx.GetAlpha();
  gfx.SetFont(game.Font(style.font));
  gfx.SetHAlign(style.halign);
  gfx.SetVAlign(style.valign);
  gfx.SetAlpha(style.alpha);
  draw_text_outline_ext(gfx, x, y, text, style.radius, style.inner, style.outline, style.copies,
                        style.sep, style.wrap, style.xscale, style.yscale);
  gfx.SetFont(font);
  gfx.SetHAlign(h);
  gfx.SetVAlign(v);
  // Needed although no colour is set here: the outline drawing leaves the inner colour behind.
  gfx.SetColour(colour);
  gfx.SetAlpha(alpha);
}

// Swaps only the font, since alignment, colour and opacity do not affect the width. For the drawn
// width a caller multiplies by xscale.
double TextWidth(Game& game, std::string_view text, const TextStyle& style) {
  Graphics& gfx = game.graphics();
  const FontId font = gfx.Font();
  gfx.SetFont(game.Font(style.font));
  const double width = gfx.TextWidth(text, style.sep, style.wrap);
  gfx.SetFont(font);
  return width;
}

}  // namespace nubo
