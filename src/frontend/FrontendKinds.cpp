/*
 * Adds the frontend's entity kinds to the registry, one call for each class. The menu's buttons
 * have no classes of their own; they are rows of a table, which RegisterMenuButtons adds in one
 * go.
 */
#include "frontend/FrontendKinds.h"

#include "core/KindRegistry.h"
#include "frontend/Cursor.h"
#include "frontend/ExitGame.h"
#include "frontend/Flags.h"
#include "frontend/GameCredits.h"
#include "frontend/GameInfo.h"
#include "frontend/GameOver.h"
#include "frontend/HighScore.h"
#include "frontend/LogoEffect.h"
#include "frontend/MenuBackdrop.h"
#include "frontend/MenuButtons.h"
#include "frontend/MenuLogo.h"
#include "frontend/PreGameText.h"
#include "frontend/TutoItem.h"

namespace nubo {

void RegisterFrontendKinds(KindRegistry& r) {
  r.Add<Cursor>();
  r.Add<ExitGame>();
  r.Add<Flags>();
  r.Add<GameCredits>();
  r.Add<GameInfo>();
  r.Add<GameOver>();
  r.Add<HighScore>();
  r.Add<LogoEffect>();
  r.Add<MenuBackdrop>();
  r.Add<MenuLogo>();
  r.Add<PreGameText>();
  r.Add<TutoItem>();
  RegisterMenuButtons(r);
}

}  // namespace nubo
