#include "gameplay/GamePause.h"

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
  // Without the off-screen frame buffer the picture goes through a file.
  const std::string path = game.system().StorageDir() + "/pauseBG.png";
  g.g_PauseBG = gfx.SaveScreenshot(path) ? gfx.AddSpriteFromFile(path) : kNoSprite;
}

}  // namespace nubo
