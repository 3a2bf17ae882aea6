#include "frontend/TutoItem.h"

#include <array>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "text/Messages.h"
#include "text/TextPanel.h"
#include "text/TextStyle.h"

namespace nubo {
namespace {

// Every bonus picture and the message that explains it.
constexpr std::array<std::pair<const char*, int>, 8> kBonusMessages{{
    {"spr_BonusCapture", 15},
    {"spr_BonusFire", 16},
    {"spr_BonusFireBall", 17},
    {"spr_BonusMultiBall", 18},
    {"spr_BonusReduceSpeed", 19},
    {"spr_BonusSafe", 20},
    {"spr_BonusLive", 21},
    {"spr_BonusEnlarge", 22},
}};

constexpr double kTitleY = 96;
// The panel behind an item: from left of its picture to near the right edge, and most of the
// 96 between two items high. Its text wraps to end as far short of the panel's right edge as
// the picture stands from its left.
constexpr double kPanelLeft = 44, kPanelRight = 20, kPanelHalfHeight = 42;
constexpr double kTextGap = 56;  // from the item to its text
constexpr double kTextScale = 0.5;
constexpr double kTurnSpeed = 0.5;  // picture frames a frame, whatever the picture's own pace
constexpr TextStyle kTitle{"font1", HAlign::Centre, VAlign::Top, {255, 216, 0}, {251, 71, 0}, 2, 2};

}  // namespace

int TutoItemMessage(Game& game, SpriteId picture) {
  for (const auto& [name, message] : kBonusMessages)
    if (game.Sprite(name) == picture) return message;
  return -1;
}

void TutoItem::Create() {
  SetSprite(game->Sprite("spr_BonusCapture"));
  image_speed = kTurnSpeed;
}

Box TutoItem::Panel() const {
  return {x - kPanelLeft, y - kPanelHalfHeight, game->graphics().ViewWidth() - kPanelRight,
          y + kPanelHalfHeight};
}

void TutoItem::Draw() {
  // Every item draws the title at the same place, so the screen has one whatever its items.
  DrawText(*game, game->graphics().ViewWidth() / 2.0, kTitleY, "Nubo", kTitle);
  // Each bonus and its text on a panel of its own: the lower rows stand on the pale clouds.
  const Box panel = Panel();
  DrawTextPanel(*game, panel.left, panel.top, panel.right, panel.bottom);
  // A thin navy outline keeps the white text readable over the pale clouds low on the screen.
  TextStyle text{"font_Menu", HAlign::Left, VAlign::Middle, kWhite, {29, 33, 64}, 1, 4};
  text.sep = 40;
  const double picture_left = x - SpriteWidth() / 2;  // the bonus pictures are centred
  const double text_right = panel.right - (picture_left - panel.left);
  text.wrap = (text_right - (x + kTextGap)) / kTextScale;
  text.xscale = text.yscale = kTextScale;
  DrawText(*game, x + kTextGap, y, Message(g(), TutoItemMessage(*game, sprite_index)), text);
  game->graphics().DrawSprite(game->Sprite("spr_BonusGlow"), image_index, x, y);
  DrawSelf();
}

void InfoSceneGiveBonusPictures(Game& game) {
  const std::vector<TutoItem*> items = game.world.All<TutoItem>();
  for (std::size_t i = 1; i < items.size() && i < kBonusMessages.size(); ++i) {
    items[i]->SetSprite(game.Sprite(kBonusMessages[i].first));
    items[i]->image_speed = kTurnSpeed;
  }
}

}  // namespace nubo
