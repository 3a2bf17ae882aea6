/*
 * Turns scene numbers into names and back. The name table expands from the same list as the enum,
 * so a number is also its name's index.
 */
#include "core/Scene.h"

#include <iterator>

namespace nubo {
namespace {
#define NUBO_SCENE_NAME(name) #name,
constexpr const char* kNames[] = {NUBO_SCENES(NUBO_SCENE_NAME)};
#undef NUBO_SCENE_NAME
static_assert(std::size(kNames) == kSceneCount);
}  // namespace

const char* SceneName(int scene) {
  return scene >= 0 && scene < kSceneCount ? kNames[scene] : "?";
}

int SceneFromName(std::string_view name) {
  for (int i = 0; i < kSceneCount; ++i)
    if (name == kNames[i]) return i;
  return -1;
}

}  // namespace nubo
