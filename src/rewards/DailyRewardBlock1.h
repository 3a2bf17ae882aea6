// DailyRewardBlock1: the reward block on the left of the daily reward panel.
#pragma once

#include "rewards/DailyRewardBlock.h"

namespace nubo {

class DailyRewardBlock1 : public Kind<DailyRewardBlock1, DailyRewardBlock> {
 public:
  static constexpr const char* kKindName = "DailyRewardBlock1";
  int Number() const override { return 1; }
};

}  // namespace nubo
