#include "frontend/FrontendKinds.h"

#include "core/KindRegistry.h"
#include "frontend/Draw_buttons.h"
#include "frontend/Flags.h"
#include "frontend/GameOver.h"
#include "frontend/GamePadControl.h"
#include "frontend/MenuBackdrop.h"
#include "frontend/MenuButtons.h"
#include "frontend/MenuLogo.h"
#include "frontend/TitleCard.h"

namespace nubo {

void RegisterFrontendKinds(KindRegistry& r) {
  r.Add<Draw_buttons>();
  r.Add<Flags>();
  r.Add<GameOver>();
  r.Add<GamePadControl>();
  r.Add<MenuBackdrop>();
  r.Add<MenuLogo>();
  RegisterMenuButtons(r);
  r.Add<TitleCard>();
}

}  // namespace nubo
