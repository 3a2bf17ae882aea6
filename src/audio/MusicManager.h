// All music goes through MusicManager, which remembers the track it started so that it can stop
// it, leave it running across scenes or replace it. Nothing happens while the music is off.
#pragma once

namespace nubo {

class Game;

// play 0: stop the current track; 1: start `musname` unless it is playing; 2: start it anyway.
void MusicManager(Game& game, int musname, int loop, int play);
// Moves the current track's gain to `endVol` over `duration` milliseconds.
void MusicManagerSetVolume(Game& game, double endVol, int duration);

}  // namespace nubo
