// DailyRewardBlock2: the reward block in the middle of the daily reward panel.
#pragma once

#include "rewards/DailyRewardBlock.h"

namespace nubo {

class DailyRewardBlock2 : public Kind<DailyRewardBlock2, DailyRewardBlock> {
 public:
  static constexpr const char* kKindName = "DailyRewardBlock2";
  int Number() const override { return 2; }
};

}  // namespace nubo
