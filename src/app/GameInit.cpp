/*
 * Writes a game's starting globals and runs the other subsystems' set-up calls, one after another
 * in a fixed sequence, all on the same Game.
 */
#include "app/GameInit.h"

#include "core/FadeOut.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/InputLayout.h"
#include "core/Startup.h"
#include "gameplay/Wall.h"
#include "persistence/SaveFile.h"
#include "text/Messages.h"

namespace nubo {

void GameInit(Game& game) {
  Globals& g = game.g;
  System& sys = game.system();
  // Only the desktop systems draw the scene through the off-screen frame buffer.
  game.graphics().SetOffscreenEnabled(sys.IsWindowsLike() || sys.Os() == OsKind::MacOS);
  Engine_Init_Keys(game);
  g.g_RewardDay = 0;
  g.g_SelectedCharacter = 0;
  GameInitStandard(game);
  GameInitLanguage(game);
  Fade_Init(game);
  GameInitArray(game);
  GameInitArrayUI(game);
  GameTutorialInitMessages(game);
  // The match is exact: the configuration "Paid" sets 1000 coins here, while any other text, an
  // empty one included, sets 300.
  g.g_TotalCoins = sys.Config() == "Paid" ? 1000 : 300;
  SetGameState(game, STATE_IDLE);
  SaveInit(game);
  GameReset(game);
  GameNuboInit(game);
  GameResetPowers(game);
}

}  // namespace nubo
