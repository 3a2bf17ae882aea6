#include "frontend/FrontendKinds.h"

#include "core/KindRegistry.h"
#include "frontend/Draw_buttons.h"
#include "frontend/GameCredits.h"
#include "frontend/GameInfo.h"
#include "frontend/GameOver.h"
#include "frontend/GamePadControl.h"
#include "frontend/HighScore.h"
#include "frontend/MenuBackdrop.h"
#include "frontend/PreGameText.h"
#include "frontend/TitleCard.h"
#include "frontend/TutoItem.h"

namespace nubo {

void RegisterFrontendKinds(KindRegistry& r) {
  r.Add<Draw_buttons>();
  r.Add<GameCredits>();
  r.Add<GameInfo>();
  r.Add<GameOver>();
  r.Add<GamePadControl>();
  r.Add<HighScore>();
  r.Add<MenuBackdrop>();
  r.Add<PreGameText>();
  r.Add<TitleCard>();
  r.Add<TutoItem>();
}

}  // namespace nubo
