// The save file "NuboSave.ini" in the program's storage folder: options, the daily-reward date,
// the pending leaderboard score, the diamonds and the ten rows of the high-score table. Every
// score, count and name is stored twice, enciphered right before its plain twin.
//
// Start-up reads it once (SaveInit); after that each operation opens it, writes its own keys and
// closes it, and the code that changes a kept value calls its operation at once. Each write
// replaces the whole file in one step, so a crash keeps the old file or the new one.
//
// The game may run twice on one folder. Every operation takes the folder's lock for its read
// and write, and reads the file anew: the keys it does not write stay as the other game left
// them, and the table takes in the rows the other game entered (the ten best of both, a row
// both hold counted once).
//
// Nothing the game did not understand is written over. A file that did not load whole (no
// "init" mark or a damaged one, lines cut short or unreadable, lone carriage returns, a cut or
// damaged table row, a text longer than the game writes) is kept beside the new one as
// "NuboSave.ini.kept-N", N one past the highest copy there, before any save replaces it; one
// line on stderr says where. What could be read stands: a row that reads whole keeps its place,
// a row cut in half takes the default row, never a name with a score it did not have. The first
// save after such a load writes every group, so the file is whole again.
//
// A save that cannot be made (no storage folder, a folder that cannot be made or written, a
// full disk) is said once on stderr, and once per cause to the player on the game-over or
// high-score screen (TakeSaveTrouble); its groups stay pending, and the next save that can be
// made writes them too. With storage switched off on purpose (an empty folder set by a test)
// nothing is read, written or said. Every operation leaves one "save" line in the trace saying
// whether it wrote the file; each returns true only when the file now holds its values.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace nubo {

class Game;

// Characters a name keeps: what the name entry cuts a typed name to, and what the file holds.
inline constexpr std::size_t kHighScoreNameLength = 16;
// Characters a row's score text keeps: the longest score that counts (15 digits) and a sign.
inline constexpr std::size_t kHighScoreScoreLength = 16;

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
// The program is ending: whatever no save could write yet is tried once more. True when
// nothing is left unwritten; a run with nothing pending writes and traces nothing.
bool SaveBeforeEnd(Game& game);

// `--control` for this run: play uses `type`, while the file keeps the player's own choice.
void OverrideControlForThisRun(Game& game, int type);
// The player chose the control type on the options page: from now on the file keeps it.
void ControlChosenByPlayer(Game& game);

// Why the game could not save, for the player.
struct SaveTrouble {
  bool noFolder = false;  // the system gave no folder at all; `where` then says why
  std::string where;      // the file the game tried to write, or why there is no folder
};
// A trouble the player has not been shown yet, taken once: each cause is shown once a game.
std::optional<SaveTrouble> TakeSaveTrouble(Game& game);
// Whether some save is still waiting for a write that can be made.
bool SavePending(Game& game);

}  // namespace nubo
