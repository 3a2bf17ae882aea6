// The game's scenes as one table: what each scene holds (its layout in
// assets/scenes/NAME.scene), the music it asks for, the game state it sets, the scene its fade-in
// names, and whatever else its entry does. Entering a scene runs its row in that order. A new
// scene is a new row.
#pragma once

#include <array>

#include "core/Scene.h"

namespace nubo {

struct SceneRow {
  int scene;
  bool advertLayout = false;  // lays the view out for the adverts first
  int music = -1;             // a track to play (looping, unless it plays), kTrackNone to stop, -1
  double musicGain = -1;      // the track's gain at once after, or -1
  int state = -1;             // g_GameState to set, or -1
  // Entry actions between the state and the fade-in, and after the fade-in.
  void (*before)(Game&) = nullptr;
  int fadeScene = -1;  // the scene the fade-in names (g_FadeNextRoom); -1 no fade-in
  void (*after)(Game&) = nullptr;
};

const std::array<SceneRow, kSceneCount>& Scenes();

class SceneTable : public SceneSetup {
 public:
  void Enter(Game& game, int scene) override;
  // Every name of app/AssetNames.h.
  bool CheckAssets(Game& game, std::string& error) override;
};

}  // namespace nubo
