#include "audio/MusicManager.h"

#include <string>

#include "core/Game.h"

namespace nubo {
namespace {
constexpr int kPriority = 10;
}

void MusicManager(Game& game, int musname, int loop, int play) {
  Globals& g = game.g;
  if (g.g_MusicOnOff == 0) return;
  Audio& audio = game.audio();
  if (play == 0) {
    if (g.g_LastMusicIndex != -1) audio.Stop(g.g_LastMusicIndex);
    return;
  }
  const SoundId track = game.Sound(std::to_string(musname));
  if (play == 1) {
    if (audio.IsSoundPlaying(track)) return;
    if (g.g_LastMusicIndex != -1) audio.Stop(g.g_LastMusicIndex);
  }
  g.g_LastMusicIndex = audio.Play(track, kPriority, loop != 0);
  g.g_LastMusicName = musname;
  audio.Fade(g.g_LastMusicIndex, 1, 0);
}

void MusicManagerSetVolume(Game& game, double endVol, int duration) {
  const Globals& g = game.g;
  if (g.g_MusicOnOff > 0 && g.g_LastMusicIndex != -1)
    game.audio().Fade(g.g_LastMusicIndex, endVol, duration);
}

}  // namespace nubo
