#include "audio/MusicManager.h"

#include <string>

#include "audio/Sfx.h"
#include "core/Game.h"

namespace nubo {

void MusicManager(Game& game, int musname, int loop, int play) {
  Globals& g = game.g;
  // The switch being off silences the manager entirely: not even a stop goes through.
  if (g.g_MusicOnOff == 0) return;
  Audio& audio = game.audio();
  if (play == kMusicStop) {
    if (g.g_LastMusicIndex == -1) return;
    audio.Stop(g.g_LastMusicIndex);
    game.TraceEvent("music", {{"track", g.g_LastMusicName}, {"mode", play}, {"loop", loop}});
    return;
  }
  const SoundId track = game.Sound(std::to_string(musname));
  if (play == kMusicUnlessPlaying) {
    // A track that plays already goes on from where it is, at its gain.
    if (audio.IsSoundPlaying(track)) return;
    if (g.g_LastMusicIndex != -1) audio.Stop(g.g_LastMusicIndex);
  }
  g.g_LastMusicIndex = audio.Play(track, kSoundPriority, loop != 0);
  g.g_LastMusicName = musname;
  audio.Fade(g.g_LastMusicIndex, 1, 0);
  game.TraceEvent("music", {{"track", musname}, {"mode", play}, {"loop", loop}});
}

void MusicManagerSetVolume(Game& game, double endVol, int duration) {
  const Globals& g = game.g;
  if (g.g_MusicOnOff <= 0 || g.g_LastMusicIndex == -1) return;
  game.audio().Fade(g.g_LastMusicIndex, endVol, duration);
  game.TraceEvent("music_volume",
                  {{"track", g.g_LastMusicName}, {"gain", endVol}, {"ms", duration}});
}

}  // namespace nubo
