// The save file "NuboSave.ini" in the program's storage folder: options, the daily-reward date,
// the pending leaderboard score, the diamonds and the ten rows of the high-score table. Every
// score, count and name is stored twice, enciphered right before its plain twin.
//
// Start-up reads it once (SaveInit); after that each operation opens it, writes its own keys and
// closes it, and the code that changes a kept value calls its operation at once. Each write
// replaces the whole file in one step, so a crash keeps the old file or the new one.
//
// Without a storage folder (an empty one) nothing is read or written and the values live in
// memory only. A file that cannot be written is said once on stderr and the game plays on; a
// file that cannot be read in full gives the defaults for what is missing, also said once. Every
// operation leaves one "save" line in the trace saying whether it wrote the file; each returns
// true only when the file now holds its values.
#pragma once

#include <string>

namespace nubo {

class Game;

// The save file's path; "" without storage.
std::string SaveFilePath(Game& game);

// Loads the whole file, or creates it on a first start (no "check"/"init" key).
bool SaveInit(Game& game);
// "check"/"date" and the eight options.
bool SaveOptions(Game& game);
// The pending leaderboard score.
bool SaveScore(Game& game);
// The diamond count, under either name.
bool SaveCoins(Game& game);
inline bool SaveMoney(Game& game) {
  return SaveCoins(game);
}
// The forty keys of the ten high-score rows.
bool SaveHighScore(Game& game);
// Reads the plain keys of the ten rows into the table and rebuilds the ranking from it.
bool LoadHighScore(Game& game);

}  // namespace nubo
