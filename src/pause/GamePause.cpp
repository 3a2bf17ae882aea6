#include "pause/GamePause.h"

#include "core/Game.h"

namespace nubo {

void GamePause(Game& game) {
  Globals& g = game.g;
  if (g.g_PauseGame == 1) return;
  Graphics& gfx = game.graphics();
  if (gfx.OffscreenEnabled()) {
    g.g_PauseBG = gfx.CopyFieldToSprite();
    return;
  }
  // Without the off-screen frame buffer the picture goes through a file in the game's storage;
  // with no storage there is no picture, and the pause screen shows its plain backdrop.
  const std::string& dir = game.system().StorageDir();
  if (dir.empty()) {
    g.g_PauseBG = kNoSprite;
    return;
  }
  const std::string path = dir + "/pauseBG.png";
  g.g_PauseBG = gfx.SaveScreenshot(path, false) ? gfx.AddSpriteFromFile(path) : kNoSprite;
}

}  // namespace nubo
