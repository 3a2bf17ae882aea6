/*
 * Passes each layout request on to the handed-in ViewLayout, and does nothing without one or its
 * function.
 */
#include "gameplay/ViewLayout.h"

#include "core/Game.h"

namespace nubo {

void LayOutForAdverts(Game& game) {
  if (const ViewLayout* v = game.Service<ViewLayout>(); v && v->forAdverts) v->forAdverts(game);
}

void LayOutStandard(Game& game) {
  if (const ViewLayout* v = game.Service<ViewLayout>(); v && v->standard) v->standard(game);
}

}  // namespace nubo
