/*
 * Adds FocusPause, this folder's one layout-nameable kind, to the registry passed in.
 */
#include "pause/PauseKinds.h"

#include "core/KindRegistry.h"
#include "pause/FocusPause.h"

namespace nubo {

void RegisterPauseKinds(KindRegistry& r) {
  r.Add<FocusPause>();
}

}  // namespace nubo
