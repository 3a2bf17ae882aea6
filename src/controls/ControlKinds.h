// The entity kinds of this folder that a scene layout may name, for the kind registry: the
// play scene's and the screens' input entities.
#pragma once

namespace nubo {

class KindRegistry;

void RegisterControlKinds(KindRegistry& registry);

}  // namespace nubo
