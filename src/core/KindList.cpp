/*
 * Fills a registry with the entity kinds a layout can create by name, each filed under its own
 * kKindName; a repeated name would replace the earlier kind.
 */
#include "core/KindRegistry.h"
#include "frontend/Draw_buttons.h"
#include "frontend/GameOver.h"
#include "frontend/GamePadControl.h"
#include "frontend/TitleCard.h"
#include "gameplay/BGController.h"
#include "gameplay/Block.h"
#include "gameplay/Controller.h"
#include "gameplay/Player.h"

namespace nubo {

void RegisterKinds(KindRegistry& r) {
  r.Add<Controller>();
  r.Add<BGController>();
  r.Add<Block>();
  r.Add<Player>();
  r.Add<Draw_buttons>();
  r.Add<GamePadControl>();
  r.Add<GameOver>();
  r.Add<TitleCard>();
}

}  // namespace nubo
