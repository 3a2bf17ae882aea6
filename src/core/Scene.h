// The scenes by number. `g_FadeNextRoom` and every scene comparison use these numbers.
#pragma once

#include <string_view>

namespace nubo {

enum SceneNumber : int {
  SCENE_Init = 0,
  SCENE_Logo = 1,
  SCENE_Flags = 2,
  SCENE_MainMenu = 3,
  SCENE_Credits = 4,
  SCENE_HighScore = 5,
  SCENE_Info = 6,
  SCENE_GameOver = 7,
  SCENE_PreGame = 8,
  SCENE_EndlessGame = 9,
};
inline constexpr int kSceneCount = 10;

const char* SceneName(int scene);           // "Logo"; "?" for no scene
int SceneFromName(std::string_view name);   // -1 when unknown
inline constexpr int kSceneFrameRate = 60;  // every scene runs at 60 frames a second

class Game;

// What entering a scene does: its layout and its entry actions. The front end provides it.
class SceneSetup {
 public:
  virtual ~SceneSetup() = default;
  virtual void Enter(Game& game, int scene) = 0;
};

}  // namespace nubo
