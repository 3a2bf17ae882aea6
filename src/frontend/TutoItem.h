// TutoItem: one bonus explained on the information screen: the bonus turning over its glow and,
// to its right, what it does, in the player's language. Every item starts as the capture bonus;
// entering the screen gives seven of them the other seven, so each bonus is explained once.
#pragma once

#include "core/Entity.h"
#include "platform/Types.h"

namespace nubo {

class TutoItem : public Kind<TutoItem> {
 public:
  static constexpr const char* kKindName = "TutoItem";
  void Create() override;
  void Draw() override;
  // The panel behind the item and its text, in field units.
  Box Panel() const;
};

// The message that explains the bonus shown by `picture`; -1 for a picture that is no bonus.
int TutoItemMessage(Game& game, SpriteId picture);

// The information screen's entry: the items, in the layout's order, after the first (which
// keeps the capture bonus) get the seven other bonuses.
void InfoSceneGiveBonusPictures(Game& game);

}  // namespace nubo
