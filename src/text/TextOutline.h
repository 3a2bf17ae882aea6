// Outlined text: a few copies in the outline colour shifted diagonally, then the text on top in
// the inner colour. Font and alignment come from the current drawing settings; the drawing
// colour is left at the inner colour. Also `string_extract`, one field of a separated list.
#pragma once

#include <string>
#include <string_view>

#include "platform/Types.h"

namespace nubo {

class Graphics;

void draw_text_outline(Graphics& gfx, double x, double y, std::string_view text, double radius,
                       Colour inner, Colour outline, int copies);
// The same at an opacity; the previous drawing opacity is restored afterwards.
void draw_text_outline_a(Graphics& gfx, double x, double y, std::string_view text, double radius,
                         Colour inner, Colour outline, int copies, double alpha);
// The same scaled; the offsets of the copies are not scaled.
void draw_text_outline3(Graphics& gfx, double x, double y, std::string_view text, double radius,
                        Colour inner, Colour outline, int copies, double xscale, double yscale);
// The same with the text's line separation and wrap width (see Graphics::DrawText).
void draw_text_outline_ext(Graphics& gfx, double x, double y, std::string_view text, double radius,
                           Colour inner, Colour outline, int copies, double sep, double wrap,
                           double xscale, double yscale);
// Field i (from 0) of `s`, every field ending with the separator `se`; "" past the last.
std::string string_extract(std::string_view s, std::string_view se, int i);

}  // namespace nubo
