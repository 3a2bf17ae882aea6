// SaveNotice: tells the player, on the game-over and high-score screens, that the game could not
// be saved, where it tried to write (or why it has no folder at all), and that play goes on and
// the save is made as soon as it can be. A band across the foot of the screen in the game's
// outlined text, in the player's language; it stays while its screen stands and blocks nothing.
#pragma once

#include <string>

#include "core/Entity.h"

namespace nubo {

class SaveNotice : public Kind<SaveNotice> {
 public:
  static constexpr const char* kKindName = "SaveNotice";
  static constexpr int kDepth = -9500;  // in front of the screen's own GUI, under the fades

  bool noFolder = false;
  std::string where;  // the file the game tried to write, or why there is no folder

  void Create() override;
  void Draw() override {}
  void DrawGui() override;
};

// Shows a save trouble the player has not been told of yet, once per cause; true when it did.
bool ShowSaveTrouble(Game& game);

}  // namespace nubo
