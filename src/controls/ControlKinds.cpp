/*
 * Adds the three input entities to the registry by type, so that layouts can place them.
 */
#include "controls/ControlKinds.h"

#include "controls/Draw_buttons.h"
#include "controls/GamePadControl.h"
#include "controls/KeyPadControls.h"
#include "core/KindRegistry.h"

namespace nubo {

void RegisterControlKinds(KindRegistry& r) {
  r.Add<Draw_buttons>();
  r.Add<GamePadControl>();
  r.Add<KeyPadControls>();
}

}  // namespace nubo
