#include "frontend/FrontendKinds.h"

#include "core/KindRegistry.h"
#include "frontend/Draw_buttons.h"
#include "frontend/ExitGame.h"
#include "frontend/GameOver.h"
#include "frontend/GamePadControl.h"
#include "frontend/LogoEffect.h"

namespace nubo {

void RegisterFrontendKinds(KindRegistry& r) {
  r.Add<Draw_buttons>();
  r.Add<ExitGame>();
  r.Add<GameOver>();
  r.Add<GamePadControl>();
  r.Add<LogoEffect>();
}

}  // namespace nubo
