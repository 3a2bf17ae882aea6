/*
 * Flips the two sound flags, stopping or starting music around the change.
 */
#include "audio/SoundSwitches.h"

#include "core/Game.h"

namespace nubo {

void SwitchMusicOnOff(Game& game, MusicTrack track, MusicPlay play) {
  Globals& gl = game.g;
  if (gl.g_MusicOnOff) {
    StopMusic(game);
    gl.g_MusicOnOff = 0;
  } else {
    gl.g_MusicOnOff = 1;
    MusicManager(game, track, 1, play);
  }
}

void SwitchSfxOnOff(Game& game) {
  // Effects already playing are not stopped here.
  game.g.g_SFXOnOff = game.g.g_SFXOnOff ? 0 : 1;
}

}  // namespace nubo
