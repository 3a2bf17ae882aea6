// The app's store page, opened by an OK to the rating question. The links belong to the screens
// above, which keep every address of the outside world in one place: the composition root hands
// the link in with Game::Provide, and without one nothing opens.
#pragma once

#include <functional>
#include <string>

#include "platform/System.h"

namespace nubo {

class Game;

struct StorePage {
  // The store page for a kind of system; "" where the game has no store page.
  std::function<std::string(OsKind)> link;
};

// Opens the store page for the system the game runs on, when there is one.
void OpenStorePage(Game& game);

}  // namespace nubo
