/*
 * Registers the advert starter alone in the registry passed in.
 */
#include "rewards/RewardsKinds.h"

#include "core/KindRegistry.h"
#include "rewards/AdvertControl.h"

namespace nubo {

void RegisterRewardsKinds(KindRegistry& r) {
  r.Add<AdvertControl>();
}

}  // namespace nubo
