#include "rewards/RewardKinds.h"

#include "core/KindRegistry.h"
#include "rewards/AdvertControl.h"
#include "rewards/DailyReward.h"
#include "rewards/RatingQuestion.h"

namespace nubo {

// The blocks are made by their panel alone; a layout names the panel, and may name the watcher.
void RegisterRewardKinds(KindRegistry& r) {
  r.Add<AdvertControl>();
  r.Add<DailyReward>();
  r.Add<RatingQuestion>();
}

}  // namespace nubo
