/*
 * Enters a scene by looking its number up in one constant table and carrying out the row found
 * there. Enter first loads the scene's layout file, if there is one, then applies the row's fields
 * in a fixed order, skipping those that hold their unset value. The start-up row's action sets the
 * game up and asks for the next scene itself, so that row names no fade.
 */
#include "app/SceneTable.h"

#include <cstdio>
#include <filesystem>

#include "app/AssetNames.h"
#include "app/GameInit.h"
#include "audio/MusicManager.h"
#include "core/FadeIn.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "frontend/TutoItem.h"
#include "gameplay/ViewLayout.h"
#include "persistence/Leaderboards.h"
#include "persistence/SaveFile.h"

namespace nubo {
namespace {

void StartUp(Game& game) {
  GameInit(game);
  if (game.controlOverride >= 0) OverrideControlForThisRun(game, game.controlOverride);
  // Start-up shows nothing and moves straight on, without a fade.
  game.GotoScene(game.firstScene >= 0 ? game.firstScene : SCENE_Logo);
}

void CursorOnLanguage(Game& game) {
  game.g.g_KeyIndex = game.g.g_LanguageSelected;
}

void CursorOnFirst(Game& game) {
  game.g.g_KeyIndex = 0;
}

constexpr double kGameMusicGain = 0.8;

// Enter indexes this array by scene number, so a row's position must equal its scene. Fields left
// out keep SceneRow's defaults, which Enter skips: game over names no music, so whatever plays
// goes on.
constexpr std::array<SceneRow, kSceneCount> kScenes = {{
    {.scene = SCENE_Init, .before = StartUp},
    {.scene = SCENE_Logo, .fadeScene = SCENE_Logo},
    {.scene = SCENE_Flags,
     .state = STATE_IDLE,
     .before = CursorOnLanguage,
     .fadeScene = SCENE_Flags},
    {.scene = SCENE_MainMenu,
     .advertLayout = true,
     .music = kTrackMenu,
     .state = STATE_IDLE,
     .before = CursorOnFirst,
     .fadeScene = SCENE_MainMenu,
     .after = GamePostAScoreLater},
    {.scene = SCENE_Credits, .advertLayout = true, .music = kTrackMenu, .fadeScene = SCENE_Credits},
    // The high-score screen's next fade always leads to the menu.
    {.scene = SCENE_HighScore,
     .advertLayout = true,
     .music = kTrackMenu,
     .fadeScene = SCENE_MainMenu},
    {.scene = SCENE_Info,
     .advertLayout = true,
     .music = kTrackMenu,
     .fadeScene = SCENE_Info,
     .after = InfoSceneGiveBonusPictures},
    {.scene = SCENE_GameOver, .advertLayout = true, .fadeScene = SCENE_GameOver},
    {.scene = SCENE_PreGame, .advertLayout = true, .music = kTrackNone, .fadeScene = SCENE_PreGame},
    {.scene = SCENE_EndlessGame,
     .advertLayout = true,
     .music = kTrackGame,
     .musicGain = kGameMusicGain,
     .fadeScene = SCENE_EndlessGame},
}};

constexpr bool EveryRowInItsPlace() {
  // A missing row leaves the array's last element with scene 0, which differs from its index, so
  // the check fails even when the row left out was the last.
  for (int i = 0; i < kSceneCount; ++i)
    if (kScenes[static_cast<std::size_t>(i)].scene != i) return false;
  return true;
}
// A scene added to the list without its row, or rows out of order, fails here and not in play.
static_assert(EveryRowInItsPlace(), "one row a scene, in the order of the scene list");

}  // namespace

const std::array<SceneRow, kSceneCount>& Scenes() {
  return kScenes;
}

bool SceneTable::CheckAssets(Game& game, std::string& error) {
  return CheckNamedAssets(game.platform(), error);
}

void SceneTable::Enter(Game& game, int scene) {
  if (scene < 0 || scene >= kSceneCount) return;
  const std::string layout =
      game.platform().Config().assetDir + "/scenes/" + SceneName(scene) + ".scene";
  if (std::filesystem::exists(layout)) {
    std::string error;
    // Layouts are checked at start-up; a fault found here leaves the scene as far as it got.
    if (!game.LoadLayout(layout, error)) std::fprintf(stderr, "nubo: %s\n", error.c_str());
  }
  const SceneRow& row = kScenes[static_cast<std::size_t>(scene)];
  if (row.advertLayout) LayOutForAdverts(game);
  // Zero stops the music, -1 leaves it alone, and a track starts unless it already plays: from the
  // menu to the credits, both kTrackMenu, it runs on unbroken.
  if (row.music == kTrackNone)
    StopMusic(game);
  else if (row.music > 0)
    PlayMusic(game, static_cast<MusicTrack>(row.music));
  // This must follow the start: MusicManager sets a newly started track's gain to 1, which would
  // undo the 0.8.
  if (row.musicGain >= 0) MusicManagerSetVolume(game, row.musicGain, 1);
  if (row.state >= 0) SetGameState(game, row.state);
  if (row.before) row.before(game);
  if (row.fadeScene >= 0) EnterSceneWithFade(game, row.fadeScene);
  if (row.after) row.after(game);
}

}  // namespace nubo
