// Text drawn in a style: font, alignment, colours, outline, opacity, scale, line spacing and wrap
// in one value, so a screen names its styles once instead of setting and resetting the drawing
// state around every line. The drawing state is left as it was found.
#pragma once

#include <string_view>

#include "platform/Graphics.h"
#include "platform/Types.h"

namespace nubo {

class Game;

struct TextStyle {
  const char* font = "font_Menu";  // a font of the manifest
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  Colour inner = kWhite;
  Colour outline = kBlack;
  double radius = 0;  // outline offset in units
  int copies = 0;     // outline copies; 0 draws the text alone
  double alpha = 1;
  double xscale = 1, yscale = 1;
  double sep = -1;   // line spacing; < 0 the font's line height
  double wrap = -1;  // wrap width; < 0 never wraps
};

// The outlined styles the screens share.
inline constexpr TextStyle kShadowStyle{"font1", HAlign::Left, VAlign::Top, kWhite, kBlack, 2, 2};
inline constexpr TextStyle kTitleStyle{
    "font0", HAlign::Centre, VAlign::Top, {255, 216, 0}, {251, 71, 0}, 4, 4};

void DrawText(Game& game, double x, double y, std::string_view text, const TextStyle& style);
// The text's width in the style's font, before the style's scale.
double TextWidth(Game& game, std::string_view text, const TextStyle& style);

}  // namespace nubo
