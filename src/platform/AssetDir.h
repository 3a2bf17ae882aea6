// Where the game's pictures, sounds, fonts and layouts are, whatever folder the program is
// started from. A program run in the folder it was built in plays the checkout's assets, so a
// change to them shows at once; an installed one finds the assets installed beside it
// (PREFIX/share/nubo for PREFIX/bin/nubo), wherever that prefix was moved; the checkout the
// build came from is the last place looked in. `--assets DIR` overrides all of them.
#pragma once

#include <string>
#include <vector>

namespace nubo {

struct AssetPlaces {
  std::string programDir;  // the running program's folder; empty: unknown
  std::string buildDir;    // the folder the program was built in
  std::string checkout;    // the asset folder of the checkout the build came from
  std::string installed;   // the installed asset folder, relative to the program's folder
};

// This program's places: its own folder (from the system) and those fixed when it was built.
AssetPlaces ProgramAssetPlaces();
// The folders to look in, in order, each once.
std::vector<std::string> AssetDirCandidates(const AssetPlaces& places);
// The first candidate that holds the game's manifests. Empty when none does, with `error`
// naming every folder looked in.
std::string FindAssetDir(const AssetPlaces& places, std::string& error);

}  // namespace nubo
