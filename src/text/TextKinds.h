// The entity kinds of the texts and messages, for the kind registry.
#pragma once

namespace nubo {

class KindRegistry;

void RegisterTextKinds(KindRegistry& registry);

}  // namespace nubo
