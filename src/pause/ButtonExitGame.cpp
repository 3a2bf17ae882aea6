/*
 * Describes the pause screen's exit button in a ButtonRow, whose press handler raises g_ExitGame
 * and takes the pause screen down.
 */
#include "pause/ButtonExitGame.h"

#include "audio/Sfx.h"
#include "core/Game.h"
#include "pause/PauseButton.h"

namespace nubo {
namespace {

// The pause screen includes this button, so its removal comes last and b is not used afterwards.
void Exit(Button& b) {
  Game& game = *b.game;
  game.g.g_ExitGame = 1;
  PlaySfx(game, "snd_MenuBack");
  // The play controller sees g_ExitGame and fades to the menu.
  RemovePauseScreen(game);
}

constexpr ButtonRow kRow{.name = ButtonExitGame::kKindName,
                         .picture = "spr_BtnExitGame",
                         .refuse = kPauseRefusal,
                         .depth = kPauseButtonDepth,
                         .create = ScaleToDisplay,
                         .press = Exit};

}  // namespace

ButtonExitGame::ButtonExitGame() : Kind(kRow) {}

}  // namespace nubo
