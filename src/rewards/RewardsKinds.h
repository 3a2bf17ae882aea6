// The entity kinds of this folder that a scene layout may name, for the kind registry.
#pragma once

namespace nubo {

class KindRegistry;

void RegisterRewardsKinds(KindRegistry& registry);

}  // namespace nubo
