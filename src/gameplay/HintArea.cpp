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
  DrawRim(gfx);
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

// The rim is drawn in pieces, so that its corners keep their round whatever the zone's size: the
// corner piece mirrored into the four corners, the edge piece stretched along the sides between.
void HintArea::DrawRim(Graphics& gfx) const {
  const SpriteId rim = game->Sprite("spr_HintRim");
  if (rim == kNoSprite) return;
  const Box& r = look_.rect;
  const double piece = gfx.Sprite(rim).w;
  const double across = (r.Width() - 2 * piece) / piece;
  const double down = (r.Height() - 2 * piece) / piece;
  // Much lighter than the zone, so it reads as its edge, and never quite gone: the zone's pulse
  // only dims it.
  auto lighter = [](std::uint8_t v) { return static_cast<std::uint8_t>(v + (255 - v) * 0.7); };
  const Colour tint{lighter(look_.colour.r), lighter(look_.colour.g), lighter(look_.colour.b)};
  const double a = 0.4 + 0.6 * image_alpha / (kMostLevel / 100.0);
  gfx.DrawSprite(rim, 0, r.left, r.top, 1, 1, 0, tint, a);
  gfx.DrawSprite(rim, 0, r.right, r.top, -1, 1, 0, tint, a);
  gfx.DrawSprite(rim, 0, r.left, r.bottom, 1, -1, 0, tint, a);
  gfx.DrawSprite(rim, 0, r.right, r.bottom, -1, -1, 0, tint, a);
  if (across > 0) {
    gfx.DrawSprite(rim, 1, r.left + piece, r.top, across, 1, 0, tint, a);
    gfx.DrawSprite(rim, 1, r.left + piece, r.bottom, across, -1, 0, tint, a);
  }
  if (down > 0) {
    // The edge piece runs along the top; turned a quarter it runs up the left side and down the
    // right one, its rim always on the zone's inner side.
    gfx.DrawSprite(rim, 1, r.left, r.bottom - piece, down, 1, 90, tint, a);
    gfx.DrawSprite(rim, 1, r.right, r.top + piece, down, 1, -90, tint, a);
  }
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
