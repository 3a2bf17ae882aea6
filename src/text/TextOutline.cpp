/*
 * Draws outlined text and cuts single fields out of separated strings. The other drawing functions
 * all go through draw_text_outline_ext, passing -1 for line separation and wrap width, so a change
 * there reaches each of them.
 */
#include "text/TextOutline.h"

#include <cmath>
#include <numbers>

#include "platform/Graphics.h"

namespace nubo {

void draw_text_outline_ext(Graphics& gfx, double x, double y, std::string_view text, double radius,
                           Colour inner, Colour outline, int copies, double sep, double wrap,
                           double xscale, double yscale) {
  gfx.SetColour(outline);
  if (copies > 0) {
    // From 45 degrees round in equal steps: 2 copies sit up-right and down-left, 4 on every
    // diagonal.
    const double step = 360.0 / copies;
    // Stops short of 405, which is 45 again: 4 copies stand at 45, 135, 225 and 315. With radius 4
    // the first is shifted by about 2.83 each way; the sine is subtracted because y grows
    // downwards.
    for (double a = 45; a < 405; a += step) {
      const double r = a * std::numbers::pi / 180;
      gfx.DrawText(x + radius * std::cos(r), y - radius * std::sin(r), text, sep, wrap, xscale,
                   yscale);
    }
  }
  // Last, so that the text covers the inner parts of its copies.
  gfx.SetColour(inner);
  gfx.DrawText(x, y, text, sep, wrap, xscale, yscale);
}

void draw_text_outline(Graphics& gfx, double x, double y, std::string_view text, double radius,
                       Colour inner, Colour outline, int copies) {
  draw_text_outline_ext(gfx, x, y, text, radius, inner, outline, copies, -1, -1, 1, 1);
}

void draw_text_outline_a(Graphics& gfx, double x, double y, std::string_view text, double radius,
                         Colour inner, Colour outline, int copies, double alpha) {
  const double before = gfx.GetAlpha();
  gfx.SetAlpha(alpha);
  draw_text_outline_ext(gfx, x, y, text, radius, inner, outline, copies, -1, -1, 1, 1);
  gfx.SetAlpha(before);
}

void draw_text_outline3(Graphics& gfx, double x, double y, std::string_view text, double radius,
                        Colour inner, Colour outline, int copies, double xscale, double yscale) {
  draw_text_outline_ext(gfx, x, y, text, radius, inner, outline, copies, -1, -1, xscale, yscale);
}

std::string string_extract(std::string_view s, std::string_view se, int i) {
  // An empty separator would match at once and make every field empty, so the whole string counts
  // as field 0.
  if (se.empty()) return i == 0 ? std::string(s) : std::string();
  // Drops i fields with their separators: for field 1 of "a,b,c" this leaves "b,c", which the cut
  // below shortens to "b".
  for (int n = 0; n < i; ++n) {
    const auto at = s.find(se);
    if (at == std::string_view::npos) return {};
    s.remove_prefix(at + se.size());
  }
  const auto end = s.find(se);
  return std::string(end == std::string_view::npos ? s : s.substr(0, end));
}

}  // namespace nubo
