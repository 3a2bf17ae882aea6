// DailyReward: the panel the main menu offers once per calendar day. It stands in the menu's
// layout, so it is made on every entry into the menu; it decides at once whether a reward is
// due today and removes itself when none is. Otherwise it shows three face-down blocks on the
// tier of the day; the player turns one over, it flashes, grants what it shows and the panel
// closes. Consecutive days climb five tiers (day 1 to day 5), then go on from day 2.
//
// It draws in the field, in front of every menu button, and its blocks one step in front of it;
// the message boxes and the fades stand in the GUI layer and so cover all of it.
#pragma once

#include "core/Entity.h"

namespace nubo {

class DailyReward : public Kind<DailyReward> {
 public:
  static constexpr const char* kKindName = "DailyReward";
  static constexpr int kDepth = -2000;          // the menu's buttons stand behind, at 0 and above
  static constexpr double kBlockSpacing = 200;  // between the blocks' centres, not scaled
  static constexpr double kLabelOffset = 176;   // title above the centre, day label below

  int rewday = 0;  // today's tier, 0 to 4; shown as day rewday + 1
  int blocco1 = 0, blocco2 = 0, blocco3 = 0;
  SpriteId spr1 = kNoSprite, spr2 = kNoSprite, spr3 = kNoSprite;

  void Create() override;
  void Draw() override;
  void Destroyed() override;

 private:
  // Today against the date of the last decision: the tier, or -1 when no reward is due; `diff`
  // is the difference of the days as the decision took it.
  int DecideTier(int& diff);
  void PlaceBlocks();
};

// The panel is open: the menu buttons that change scene refuse presses while it is.
bool DailyRewardOpen(const Game& game);

}  // namespace nubo
