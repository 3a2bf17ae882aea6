// The view layout around the adverts: the space a banner would take, laid out on entering the
// screens and again once the pause screen stands, and the standard vertical layout the pause
// restores before it takes its picture. The adverts sit above play, so the composition root
// hands their two calls in with Game::Provide; without them the view is left as it is.
#pragma once

#include <functional>

namespace nubo {

class Game;

struct ViewLayout {
  std::function<void(Game&)> forAdverts;  // the layout with the adverts' space reserved
  std::function<void(Game&)> standard;    // the standard vertical layout
};

// Each runs its call, when one was handed in.
void LayOutForAdverts(Game& game);
void LayOutStandard(Game& game);

}  // namespace nubo
