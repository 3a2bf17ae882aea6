// All music goes through MusicManager, which remembers the track it started so that it can stop
// it, leave it running across scenes or replace it. Nothing happens while the music is off.
#pragma once

namespace nubo {

class Game;

// The music tracks by number, as the sound manifest names them.
enum MusicTrack : int {
  kTrackNone = 0,  // what a stop passes
  kTrackGame = 7,
  kTrackGameOver = 8,
  kTrackBoss = 9,
  kTrackMenu = 10,
};
// What MusicManager's `play` asks for.
enum MusicPlay : int {
  kMusicStop = 0,           // stop the current track
  kMusicUnlessPlaying = 1,  // start the track unless a copy of it plays already
  kMusicAlways = 2,         // start the track even if it plays
};

// play 0: stop the current track; 1: start `musname` unless it is playing; 2: start it anyway.
void MusicManager(Game& game, int musname, int loop, int play);
// The common calls by name: a looping track started unless it plays, and the stop.
inline void PlayMusic(Game& game, MusicTrack track) {
  MusicManager(game, track, 1, kMusicUnlessPlaying);
}
inline void StopMusic(Game& game) {
  MusicManager(game, kTrackNone, 0, kMusicStop);
}
// Moves the current track's gain to `endVol` over `duration` milliseconds.
void MusicManagerSetVolume(Game& game, double endVol, int duration);

}  // namespace nubo
