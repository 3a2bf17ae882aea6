// Sound effects play only while the sound switch is on; every effect goes through PlaySfx so
// that no caller forgets to ask.
#pragma once

#include <string_view>

#include "platform/Audio.h"

namespace nubo {

class Game;

// Every sound of the game, music or effect, starts at this priority.
inline constexpr int kSoundPriority = 10;

// Plays the effect once (or looping) when sounds are on; the playing copy, or 0 when silent.
VoiceId PlaySfx(Game& game, std::string_view sound, int priority = kSoundPriority,
                bool loop = false);

}  // namespace nubo
