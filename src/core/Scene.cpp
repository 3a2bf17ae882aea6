#include "core/Scene.h"

namespace nubo {
namespace {
constexpr const char* kNames[kSceneCount] = {"Init",    "Logo",       "Flags", "MainMenu",
                                             "Credits", "HighScore",  "Info",  "GameOver",
                                             "PreGame", "EndlessGame"};
}

const char* SceneName(int scene) {
  return scene >= 0 && scene < kSceneCount ? kNames[scene] : "?";
}

int SceneFromName(std::string_view name) {
  for (int i = 0; i < kSceneCount; ++i)
    if (name == kNames[i]) return i;
  return -1;
}

}  // namespace nubo
