// The music and sound switches as the player turns them, on the pause screen and on the options
// page alike. Their buttons show the switch and save the options; this is what turning one does.
#pragma once

#include "audio/MusicManager.h"

namespace nubo {

class Game;

// Off stops the music before the switch goes off; on sets the switch before `track` starts,
// since the manager plays nothing while the switch is off.
void SwitchMusicOnOff(Game& game, MusicTrack track, MusicPlay play);

void SwitchSfxOnOff(Game& game);

}  // namespace nubo
