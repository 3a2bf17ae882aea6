/*
 * Asks the provided link function for this system's address and opens it unless it is empty.
 */
#include "rewards/StorePage.h"

#include "core/Game.h"

namespace nubo {

void OpenStorePage(Game& game) {
  const StorePage* page = game.Service<StorePage>();
  // Calling an empty std::function would throw, so `link` is tested too.
  if (!page || !page->link) return;
  const std::string url = page->link(game.system().Os());
  if (!url.empty()) game.system().OpenUrl(url);
}

}  // namespace nubo
