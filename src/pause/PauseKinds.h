// The entity kinds of this folder that a scene layout may name, for the kind registry. The
// pause screen's buttons are made by the play controller, not by a layout.
#pragma once

namespace nubo {

class KindRegistry;

void RegisterPauseKinds(KindRegistry& registry);

}  // namespace nubo
