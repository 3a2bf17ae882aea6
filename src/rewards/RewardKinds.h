// The entity kinds of the rewards, for the kind registry.
#pragma once

namespace nubo {

class KindRegistry;

void RegisterRewardKinds(KindRegistry& registry);

}  // namespace nubo
