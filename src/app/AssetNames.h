// Every picture, sound, track and font the game's code asks for by name. The game looks them up
// as it plays and draws or plays nothing for a name the assets lack: a picture left out of the
// manifest would be a wall of invisible bricks, found by no one until play reached it. Start-up
// checks every name here against the assets, and a test keeps the lists whole by reading the
// game's sources for the names they ask for.
#pragma once

#include <span>
#include <string>

namespace nubo {

class Platform;

std::span<const char* const> PictureNames();
std::span<const char* const> SoundNames();
std::span<const char* const> FontNames();
std::span<const char* const> TrackNames();

// False, with a line naming it, for the first name that the platform's assets lack.
bool CheckNamedAssets(Platform& platform, std::string& error);

}  // namespace nubo
