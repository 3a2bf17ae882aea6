/*
 * Registers four kinds by type alone, creating no instance, in whatever registry the caller passes
 * in.
 */
#include "gameplay/GameplayKinds.h"

#include "core/KindRegistry.h"
#include "gameplay/BGController.h"
#include "gameplay/Block.h"
#include "gameplay/Controller.h"
#include "gameplay/Player.h"

namespace nubo {

void RegisterGameplayKinds(KindRegistry& r) {
  r.Add<BGController>();
  r.Add<Block>();
  r.Add<Controller>();
  r.Add<Player>();
}

}  // namespace nubo
