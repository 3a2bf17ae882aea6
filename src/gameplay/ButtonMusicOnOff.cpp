#include "gameplay/ButtonMusicOnOff.h"

#include "audio/MusicManager.h"
#include "audio/Sfx.h"
#include "core/Game.h"
#include "persistence/SaveFile.h"

namespace nubo {

void ButtonMusicOnOff::Create() {
  SetSprite(game->Sprite("spr_BtnMusicOnOff"));
  image_speed = 0;
  image_index = g().g_MusicOnOff;
  depth = -1000;
}

void ButtonMusicOnOff::PointerPressed(const PointerEvent&) {
  if (!visible || !InputAllowed()) return;
  Globals& gl = g();
  PlaySfx(*game, "snd_MenuOk", 10);
  ShowPress();
  if (gl.g_MusicOnOff) {
    StopMusic(*game);
    gl.g_MusicOnOff = 0;
  } else {
    gl.g_MusicOnOff = 1;
    MusicManager(*game, gl.g_EnemyBossModeOnOff ? kTrackBoss : kTrackGame, 1, kMusicAlways);
    // The new track waits, paused with every other sound, until the game resumes.
    game->audio().ResumeAll();
    game->audio().PauseAll();
  }
  image_index = gl.g_MusicOnOff;
  SaveOptions(*game);
}

void ButtonMusicOnOff::PressOver() {
  image_index = g().g_MusicOnOff;
}

}  // namespace nubo
