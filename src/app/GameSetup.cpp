/*
 * Fills a registry of kinds, builds a Game from it with the platform and the scenes, and then
 * provides the objects the game carries with it. Nothing is started here: the caller gets sole
 * ownership of the game and calls Start itself.
 */
#include "app/GameSetup.h"

#include "app/SceneTable.h"
#include "controls/ControlKinds.h"
#include "frontend/FrontendKinds.h"
#include "frontend/Links.h"
#include "frontend/MenuPanels.h"
#include "gameplay/GameplayKinds.h"
#include "gameplay/ViewLayout.h"
#include "opponents/Opponents.h"
#include "pause/PauseKinds.h"
#include "rewards/Adverts.h"
#include "rewards/RewardKinds.h"
#include "rewards/StorePage.h"
#include "text/TextKinds.h"

namespace nubo {

// Each call fills a new registry, which BuildGame passes straight to the one game it is making.
KindRegistry GameKinds() {
  KindRegistry kinds;
  RegisterControlKinds(kinds);
  RegisterPauseKinds(kinds);
  RegisterGameplayKinds(kinds);
  RegisterTextKinds(kinds);
  RegisterRewardKinds(kinds);
  RegisterFrontendKinds(kinds);
  return kinds;
}

std::unique_ptr<Game> BuildGame(Platform& platform, std::unique_ptr<SceneSetup> scenes) {
  auto game = std::make_unique<Game>(
      platform, scenes ? std::move(scenes) : std::make_unique<SceneTable>(), GameKinds());
  game->Provide<PlayOpponents>(MakePlayOpponents());
  game->Provide<ButtonPanels>(MakeButtonPanels());
  game->Provide(std::make_shared<StorePage>(StorePage{&StoreLink}));
  game->Provide(
      std::make_shared<ViewLayout>(ViewLayout{&AdvertCalculation, &AdvertCalcultionReset}));
  return game;
}

}  // namespace nubo
