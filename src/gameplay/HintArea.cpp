#include "gameplay/HintArea.h"

#include "core/Game.h"
#include "text/Messages.h"

namespace nubo {

void HintArea::Create() {
  depth = kDepth;
  image_alpha = level_ / 100.0;
}

void HintArea::Draw() {
  Graphics& gfx = game->graphics();
  const Box& r = look_.rect;
  gfx.DrawRect(r.left, r.top, r.right, r.bottom, look_.colour, image_alpha);
  DrawText(*game, look_.text.x, look_.text.y, Message(g(), look_.message),
           HintTextStyle(look_.valign, look_.sep, look_.wrap, look_.scale, look_.outline));

  // Counted in whole hundredths, so the pulse meets 0 and 0.8 exactly.
  level_ += direction_;
  if (level_ <= 0) {
    level_ = 0;
    direction_ = 1;
  } else if (level_ >= kMostLevel) {
    level_ = kMostLevel;
    direction_ = -1;
  }
  image_alpha = level_ / 100.0;
}

void ShowBallArea::Create() {
  look_ = {.rect = {0, 0, 640, 720},
           .colour = {255, 0, 0},
           .message = 13,
           .text = {320, 480},
           .valign = VAlign::Middle,
           .scale = 1,
           .sep = 48,
           .wrap = 596,
           .outline = {129, 66, 56}};
  HintArea::Create();
}

void ShowLeftArea::Create() {
  look_ = {.rect = {0, 720, 320, 960},
           .colour = {0, 128, 0},
           .message = 11,
           .text = {160, 928},
           .valign = VAlign::Bottom,
           .scale = 0.8,
           .sep = 38,
           .wrap = 200,
           .outline = kBlack};
  HintArea::Create();
}

void ShowRightArea::Create() {
  look_ = {.rect = {320, 720, 640, 960},
           .colour = {0, 255, 255},
           .message = 12,
           .text = {480, 944},
           .valign = VAlign::Bottom,
           .scale = 0.8,
           .sep = 38,
           .wrap = 200,
           .outline = kBlack};
  HintArea::Create();
}

TextStyle HintTextStyle(VAlign valign, double sep, double wrap, double scale, Colour outline) {
  return {.font = "font_Menu",
          .halign = HAlign::Centre,
          .valign = valign,
          .outline = outline,
          .radius = 2,
          .copies = 4,
          .xscale = scale,
          .yscale = scale,
          .sep = sep,
          .wrap = wrap};
}

}  // namespace nubo
