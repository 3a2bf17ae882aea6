#include "frontend/FrontendKinds.h"

#include "core/KindRegistry.h"
#include "frontend/Draw_buttons.h"
#include "frontend/GameOver.h"
#include "frontend/GamePadControl.h"
#include "frontend/TitleCard.h"

namespace nubo {

void RegisterFrontendKinds(KindRegistry& r) {
  r.Add<Draw_buttons>();
  r.Add<GameOver>();
  r.Add<GamePadControl>();
  r.Add<TitleCard>();
}

}  // namespace nubo
