#include "frontend/ExitGame.h"

#include "audio/Sfx.h"
#include "core/FadeOut.h"
#include "core/Game.h"
#include "frontend/DisplayScaling.h"
#include "pause/ButtonPause.h"
#include "pause/ButtonPauseResume.h"
#include "text/MessageBox.h"

namespace nubo {

void ExitGame::Create() {
  visible = false;
  freezable = false;
}

void ExitGame::Step() {
  // While the player types a name the game hears no keys (Game::Update clears them under the
  // dialog, up to the key that closes it), so an R in a name never restarts the program.
  const Input& in = game->input();
  // F11 and Alt+Enter are the full-screen button's keys, in every scene that has this handler.
  if (in.KeyPressed(Key::F11) || in.ShortcutPressed(Key::Return)) GameToggleFullScreen(*game);
  if (in.KeyPressed(Key::R)) {
    game->system().Restart();
    return;
  }
  if (in.KeyPressed(Key::Escape) || in.KeyPressed(Key::Backspace)) Back();
}

void ExitGame::Back() {
  if (MessageBoxOpen(*game) || FadeInProgress(*game)) return;
  switch (game->Scene()) {
    case SCENE_MainMenu:
      msgRequest = 1;
      g().g_MessageBoxTextIndex = kQuestionExit;
      game->world.Create<MessageBox>(0, 0);
      break;
    case SCENE_Credits:
      PlaySfx(*game, "snd_MenuOk");
      RequestSceneChange(*game, SCENE_MainMenu);
      break;
    case SCENE_EndlessGame:
      // The pause screen's resume button stands only while the game is paused.
      if (auto* resume = game->world.Find<ButtonPauseResume>())
        resume->Press();
      else if (auto* pause = game->world.Find<ButtonPause>())
        pause->Press();
      break;
    default:
      break;
  }
}

void ExitGame::EndStep() {
  if (msgRequest != 1) return;
  Globals& gl = g();
  if (gl.g_MessageBoxResult == 1) {
    msgRequest = 0;
    gl.g_ScoreAdd.clear();
    game->system().End();
  } else if (gl.g_MessageBoxResult == 2) {
    msgRequest = 0;
    gl.g_MessageBoxResult = 0;
  }
}

}  // namespace nubo
