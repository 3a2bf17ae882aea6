// The scenes by number. `g_FadeNextRoom` and every scene comparison use these numbers.
#pragma once

#include <string>
#include <string_view>

namespace nubo {

// Every scene once, in the order of its number. The name is what the trace and `--scene` say and
// the layout's file, assets/scenes/NAME.scene. What entering a scene does is its row in the
// composition root's scene table, which fails to compile unless it has one row a scene.
#define NUBO_SCENES(X) \
  X(Init)              \
  X(Logo)              \
  X(Flags)             \
  X(MainMenu)          \
  X(Credits)           \
  X(HighScore)         \
  X(Info)              \
  X(GameOver)          \
  X(PreGame)           \
  X(EndlessGame)

enum SceneNumber : int {
#define NUBO_SCENE_NUMBER(name) SCENE_##name,
  NUBO_SCENES(NUBO_SCENE_NUMBER)
#undef NUBO_SCENE_NUMBER
      kSceneCount
};
// Saved and traced numbers depend on these two ends staying where they are.
static_assert(SCENE_Init == 0 && SCENE_EndlessGame == 9);

const char* SceneName(int scene);           // "Logo"; "?" for no scene
int SceneFromName(std::string_view name);   // -1 when unknown
inline constexpr int kSceneFrameRate = 60;  // every scene runs at 60 frames a second

class Game;

// What entering a scene does: its layout and its entry actions. The front end provides it.
class SceneSetup {
 public:
  virtual ~SceneSetup() = default;
  virtual void Enter(Game& game, int scene) = 0;
  // Whether the assets hold what the scenes will ask for by name; false with a line naming the
  // first that is missing.
  virtual bool CheckAssets(Game& /*game*/, std::string& /*error*/) { return true; }
};

}  // namespace nubo
