/*
 * Entering a scene loads its layout first and then runs the actions of its case in the switch:
 * music, game state, menu key index and the entering fade. The scene handed to the fade is usually
 * the one being entered, but not for the high scores.
 */
#include "frontend/SceneFlow.h"

#include <cstdio>
#include <filesystem>

#include "audio/MusicManager.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Startup.h"
#include "frontend/FadeIn.h"

namespace nubo {

std::unique_ptr<SceneSetup> MakeSceneSetup() {
  return std::make_unique<SceneFlow>();
}

void SceneFlow::Enter(Game& game, int scene) {
  const std::string layout =
      game.platform().Config().assetDir + "/scenes/" + SceneName(scene) + ".scene";
  // A scene with no layout file is not an error: the load is skipped and the actions below still
  // run.
  if (std::filesystem::exists(layout)) {
    std::string error;
    // Layouts are checked at start-up; a fault found here leaves the scene as far as it got.
    if (!game.LoadLayout(layout, error)) std::fprintf(stderr, "nubo: %s\n", error.c_str());
  }
  Globals& g = game.g;
  switch (scene) {
    case SCENE_Init:
      GameInit(game);
      // Applied after GameInit, so that nothing set there can replace the override; a negative
      // value means there is none.
      if (game.controlOverride >= 0) g.g_GameControllerType = game.controlOverride;
      // Start-up shows nothing and moves straight on, without a fade.
      game.GotoScene(game.firstScene >= 0 ? game.firstScene : SCENE_Logo);
      break;
    case SCENE_Logo:
      EnterSceneWithFade(game, SCENE_Logo);
      break;
    case SCENE_Flags:
      SetGameState(game, STATE_IDLE);
      // The language screen starts on the language already selected, where the menu starts at 0.
      g.g_KeyIndex = g.g_LanguageSelected;
      EnterSceneWithFade(game, SCENE_Flags);
      break;
    case SCENE_MainMenu:
      MusicManager(game, 10, 1, 1);
      SetGameState(game, STATE_IDLE);
      g.g_KeyIndex = 0;
      EnterSceneWithFade(game, SCENE_MainMenu);
      break;
    case SCENE_Credits:
    case SCENE_Info:
      MusicManager(game, 10, 1, 1);
      EnterSceneWithFade(game, scene);
      break;
    case SCENE_HighScore:
      MusicManager(game, 10, 1, 1);
      // The high-score screen's next fade always leads to the menu.
      EnterSceneWithFade(game, SCENE_MainMenu);
      break;
    case SCENE_GameOver:
      EnterSceneWithFade(game, SCENE_GameOver);
      break;
    case SCENE_PreGame:
      MusicManager(game, 0, 0, 0);
      EnterSceneWithFade(game, SCENE_PreGame);
      break;
    case SCENE_EndlessGame:
      MusicManager(game, 7, 1, 1);
      MusicManagerSetVolume(game, 0.8, 1);
      EnterSceneWithFade(game, SCENE_EndlessGame);
      break;
    // A scene without a case gets its layout, if it has one, and no fade or music change.
    default:
      break;
  }
}

}  // namespace nubo
