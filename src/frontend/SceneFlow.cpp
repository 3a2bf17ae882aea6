#include "frontend/SceneFlow.h"

#include <cstdio>
#include <filesystem>

#include "core/Game.h"

namespace nubo {

std::unique_ptr<SceneSetup> MakeSceneSetup() { return std::make_unique<SceneFlow>(); }

void SceneFlow::Enter(Game& game, int scene) {
  const std::string layout =
      game.platform().Config().assetDir + "/scenes/" + SceneName(scene) + ".scene";
  if (std::filesystem::exists(layout)) {
    std::string error;
    // Layouts are checked at start-up; a fault found here leaves the scene as far as it got.
    if (!game.LoadLayout(layout, error)) std::fprintf(stderr, "nubo: %s\n", error.c_str());
  }
  switch (scene) {
    case SCENE_Init:
      // Start-up shows nothing and moves straight on, without a fade.
      game.GotoScene(game.firstScene >= 0 ? game.firstScene : SCENE_Logo);
      break;
    default:
      break;
  }
}

}  // namespace nubo
