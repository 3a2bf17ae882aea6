// DailyRewardBlock3: the reward block on the right of the daily reward panel.
#pragma once

#include "rewards/DailyRewardBlock.h"

namespace nubo {

class DailyRewardBlock3 : public Kind<DailyRewardBlock3, DailyRewardBlock> {
 public:
  static constexpr const char* kKindName = "DailyRewardBlock3";
  int Number() const override { return 3; }
};

}  // namespace nubo
