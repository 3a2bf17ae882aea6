#include "persistence/SaveFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "core/Game.h"
#include "persistence/EncDecVIGE.h"
#include "persistence/HighScoreRanking.h"
#include "platform/FileLock.h"
#include "platform/FileRead.h"
#include "platform/IniFile.h"
#include "platform/Utf8.h"

namespace nubo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "NuboSave.ini";
constexpr const char* kDefaultName = "ZKW";
constexpr const char* kKeptSuffix = ".kept-";
// Another game on the same folder holds the file for one read and one write; one that holds it
// longer has stopped, and the save waits for a later try instead of for ever.
constexpr int kLockWaitMs = 5000;

// The groups of keys the operations write.
enum Group : unsigned {
  kInit = 1,     // "check"/"init"
  kLatest = 2,   // "score"/"score": the first start's
  kOptions = 4,  // "check"/"date" and the options
  kPending = 8,  // "score"/"scoretbs"
  kCoins = 16,
  kTable = 32,
  kFirstStart = kInit | kOptions | kLatest | kPending | kTable,
  // A file rebuilt after a damaged one: everything the game keeps but the first start's score,
  // which only a first start writes.
  kWhole = kInit | kOptions | kPending | kCoins | kTable,
};

// What this game knows about its file beyond the values.
struct SaveState {
  bool toldUnwritable = false;
  // Groups a save could not write yet; the next save that can be made writes them as well.
  unsigned pending = 0;
  // The file did not load whole and no copy of it could be kept yet: nothing replaces it.
  bool copyNeeded = false;
  std::optional<SaveTrouble> trouble;  // the latest, not yet shown
  std::set<std::string> troublesShown;
  // The table's rows as this game last read them from the file or wrote them: rows the file
  // holds beyond these were entered by another game on the same folder.
  std::vector<HighScoreRow> tableSeen;
  // --control: the type play uses for this run, and the player's own choice the file keeps.
  bool controlOverridden = false;
  int ownControl = 0;
};

SaveState& StateOf(Game& game) {
  return game.State<SaveState>();
}

void Trouble(Game& game, bool noFolder, const std::string& where) {
  StateOf(game).trouble = SaveTrouble{noFolder, where};
}

// Nothing already saved is lost: the file keeps its last whole save, and the next save tries
// again with everything still pending, so a disk that fills up for a while loses nothing.
void TellUnwritable(Game& game, const std::string& path, const std::string& why = "") {
  Trouble(game, false, path);
  bool& told = StateOf(game).toldUnwritable;
  if (told) return;
  told = true;
  const std::string reason = why.empty() ? "" : " (" + why + ")";
  std::fprintf(stderr,
               "nubo: cannot write the save file %s%s; playing on, the file keeps its last "
               "save and the game tries again at the next save\n",
               path.c_str(), reason.c_str());
}

// The system gave no folder (HOME unset, empty or relative): nothing can be kept, and the
// player hears why.
void TellNoFolder(Game& game, const std::string& why) {
  Trouble(game, true, why);
  bool& told = StateOf(game).toldUnwritable;
  if (told) return;
  told = true;
  std::fprintf(stderr, "nubo: no folder to save in: %s; playing on without saving\n", why.c_str());
}

std::string DefaultRowScore(int row) {
  return std::to_string(100000 - 10000 * row);
}

std::string RowKey(const char* prefix, int row) {
  return prefix + std::to_string(row);
}

// A save file or a kept copy, read no further than a save file may reach.
bool ReadBytes(const std::string& path, std::string& bytes) {
  std::string why;
  return ReadFileBounded(path, IniFile::kMaxFileBytes, bytes, why) == FileStatus::Ok;
}

// Whether the file at `path` holds exactly `bytes`: one larger (or no file at all) is refused
// before it is read, as its cap is the size of `bytes`.
bool Holds(const std::string& path, const std::string& bytes) {
  std::string why, there;
  return ReadFileBounded(path, bytes.size(), there, why) == FileStatus::Ok && there == bytes;
}

// The highest N of the copies kept beside `path`; 0 when there is none.
int LastKeptCopy(const std::string& path) {
  const fs::path p(path);
  const std::string prefix = p.filename().string() + kKeptSuffix;
  int last = 0;
  std::error_code ec;
  for (fs::directory_iterator it(p.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string n = name.substr(prefix.size());
    if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos)
      continue;
    last = std::max(last, std::stoi(n));
  }
  return last;
}

// Keeps the file at `path` beside it under a name no later copy takes: the highest kept number
// plus one. A file the same as the last copy is kept by that copy already (a damaged file the
// game starts on again and again leaves one copy, not one a start). `move` takes the file
// itself away, for one that cannot be read; otherwise the bytes are copied and the file stays
// until a save replaces it in one step. The copy's path, or "" with `why` when it failed;
// `fresh` says whether the copy was made now.
std::string KeepCopy(const std::string& path, bool move, std::string& why, bool* fresh = nullptr) {
  const int last = LastKeptCopy(path);
  std::string bytes;
  const bool read = !move && ReadBytes(path, bytes);
  if (!move && !read) {
    why = "cannot read it";
    return "";
  }
  if (fresh) *fresh = false;
  if (read && last > 0) {
    const std::string lastPath = path + kKeptSuffix + std::to_string(last);
    if (Holds(lastPath, bytes)) return lastPath;
  }
  if (fresh) *fresh = true;
  for (int n = last + 1; n < last + 100; ++n) {
    const std::string copy = path + kKeptSuffix + std::to_string(n);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(copy, ec))) continue;
    if (move) {
      fs::rename(path, copy, ec);
      if (!ec) return copy;
      why = ec.message();
      return "";
    }
    // "x": the copy is made only where no file stands, however it came there.
    std::FILE* f = std::fopen(copy.c_str(), "wbx");
    if (!f) {
      if (errno == EEXIST) continue;
      why = std::strerror(errno);
      return "";
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) return copy;
    why = std::strerror(errno ? errno : EIO);
    fs::remove(copy, ec);
    return "";
  }
  why = "too many copies";
  return "";
}

// What start-up found wrong with the file; empty when it loaded whole.
struct Damage {
  std::string what;
  void Add(const std::string& w) {
    if (what.find(w) != std::string::npos) return;
    what += what.empty() ? w : ", " + w;
  }
};

// Keeps the file that did not load whole and says so in one line. False when no copy could be
// made: then no save may replace the file.
bool KeepDamaged(Game& game, const std::string& path, const std::string& what, bool move) {
  std::string why;
  const std::string copy = KeepCopy(path, move, why);
  const char* fault = move ? "could not be read" : "did not read whole";
  if (copy.empty()) {
    std::fprintf(stderr,
                 "nubo: the save file %s %s (%s); defaults stand in for what could not be "
                 "read, and the file is left as it is, since no copy of it could be kept (%s)\n",
                 path.c_str(), fault, what.c_str(), why.c_str());
    StateOf(game).toldUnwritable = true;
    Trouble(game, false, path);
    return false;
  }
  std::fprintf(stderr,
               "nubo: the save file %s %s (%s); what could be read stands, defaults for the "
               "rest; the file as it was is kept as %s\n",
               path.c_str(), fault, what.c_str(), copy.c_str());
  return true;
}

// An enciphered copy right before its plain twin, in "score".
void WriteCount(IniFile& ini, const std::string& key, long long value) {
  ini.WriteString("score", key, EncDecVIGE(std::to_string(value), CipherKey(), 1));
  ini.WriteReal("score", key + "1", static_cast<double>(value));
}

void WriteOptions(Game& game, IniFile& ini) {
  const Globals& g = game.g;
  const SaveState& s = StateOf(game);
  ini.WriteReal("check", "date", g.g_LastDate);
  ini.WriteReal("options", "music", g.g_MusicOnOff);
  ini.WriteReal("options", "sfx", g.g_SFXOnOff);
  ini.WriteReal("options", "autorefill", g.g_ItemsAutoReFill);
  ini.WriteReal("options", "ingametuto", g.g_InGameTutorial);
  ini.WriteReal("options", "chse", g.g_SelectedCharacter);
  ini.WriteReal("options", "control", s.controlOverridden ? s.ownControl : g.g_GameControllerType);
  ini.WriteString("options", "defname", Utf8Prefix(g.g_DefaultHSName, kHighScoreNameLength));
  ini.WriteReal("options", "rated", g.g_GameRated);
}

// Texts are bounded as the reader bounds them, so what is written reads back as written. A row
// score that is no score ("abc", "-5": shown as the file had it) is written as what it ranks
// as, 0: the kept copy holds the text, and the new file reads quietly.
HighScoreRow WrittenRow(const HighScoreRow& r) {
  long long v = 0;
  return {Utf8Prefix(r.name, kHighScoreNameLength), ScoreFromText(r.score, v) ? r.score : "0"};
}

void WriteTable(IniFile& ini, const Globals& g) {
  const std::string& key = CipherKey();
  for (int row = 0; row < 10; ++row) {
    const HighScoreRow r = WrittenRow(g.g_HighScoreTable[static_cast<std::size_t>(row)]);
    ini.WriteString("hscore", RowKey("name0", row), EncDecVIGE(r.name, key, 1));
    ini.WriteString("hscore", RowKey("name1", row), r.name);
    ini.WriteString("hscore", RowKey("score0", row), EncDecVIGE(r.score, key, 1));
    ini.WriteString("hscore", RowKey("score1", row), r.score);
  }
}

// The groups in the order a first start writes them, so the file reads in that order.
void WriteGroups(Game& game, IniFile& ini, unsigned groups) {
  if (groups & kInit) ini.WriteReal("check", "init", 1);
  if (groups & kOptions) WriteOptions(game, ini);
  if (groups & kLatest) WriteCount(ini, "score", game.g.g_LatestScore);
  if (groups & kPending) WriteCount(ini, "scoretbs", game.g.g_ScoreToBeSent);
  if (groups & kCoins) WriteCount(ini, "coins", game.g.g_TotalCoins);
  if (groups & kTable) WriteTable(ini, game.g);
}

// Reads values with their defaults and notes any that was present but unusable.
struct Reader {
  const IniFile& ini;
  Damage& damage;

  // A whole number from lo to hi; a value out of range or not a number would make the game
  // index pictures and tables with it.
  int Whole(const char* section, const char* key, int def, int lo = 0, int hi = 1) {
    if (!ini.KeyExists(section, key)) return def;
    const double v = ini.ReadReal(section, key, lo - 1.0);
    if (!(v >= lo && v <= hi) || v != static_cast<int>(v)) {
      damage.Add("an option out of range");
      return def;
    }
    return static_cast<int>(v);
  }
  double Date(double def) {
    if (!ini.KeyExists("check", "date")) return def;
    // The daily reward takes the day of the year from it: a date from 1899 to 9999.
    const double v = ini.ReadReal("check", "date", -1);
    if (!(v >= 0 && v < System::MakeDateTime(10000, 1, 1))) {
      damage.Add("a damaged date");
      return def;
    }
    return v;
  }
  // An enciphered count; missing, empty or not a number counts as 0.
  long long Enciphered(const char* key) {
    const std::string text = EncDecVIGE(ini.ReadString("score", key, ""), CipherKey(), 0);
    long long v = 0;
    if (text.empty()) return 0;
    if (ScoreFromText(text, v)) return v;
    damage.Add("a damaged score");
    return 0;
  }
  std::string Name(const char* section, const std::string& key, const std::string& def) {
    const std::string text = ini.ReadString(section, key, def);
    const std::string kept = Utf8Prefix(text, kHighScoreNameLength);
    if (kept != text) damage.Add("a name longer than the game keeps");
    return kept;
  }
};

void FillDefaultTable(Globals& g) {
  for (int row = 0; row < 10; ++row)
    g.g_HighScoreTable[static_cast<std::size_t>(row)] = {kDefaultName, DefaultRowScore(row)};
}

// A score text that is not a score ranks as 0; the table shows it as written.
long long RankScore(const HighScoreRow& row) {
  long long score = 0;
  return ScoreFromText(row.score, score) ? score : 0;
}

void RankTable(Game& game) {
  HighScoreRanking& ranking = HighScoreRanking::Of(game);
  ranking.Clear();
  // From the last row up: a row added later goes above an equal score, so ties keep the
  // table's order.
  for (int row = 9; row >= 0; --row) {
    const HighScoreRow& r = game.g.g_HighScoreTable[static_cast<std::size_t>(row)];
    ranking.Add(r.name, RankScore(r));
  }
}

// The ten rows from the file. A row reads whole or not at all: a row cut in half (its name
// without its score, or the other way round) takes the default row, and so does a row that is
// missing while others are there, since the table was cut.
void ReadTable(std::array<HighScoreRow, 10>& table, const IniFile& ini, Damage& damage) {
  Reader read{ini, damage};
  int present = 0;
  for (int row = 0; row < 10; ++row) {
    const bool name = ini.KeyExists("hscore", RowKey("name1", row));
    const bool score = ini.KeyExists("hscore", RowKey("score1", row));
    present += name || score;
  }
  // A table that begins and holds no row was cut right after its header.
  if (present == 0 && ini.SectionExists("hscore")) damage.Add("a cut high-score table");
  for (int row = 0; row < 10; ++row) {
    HighScoreRow& r = table[static_cast<std::size_t>(row)];
    const std::string nameKey = RowKey("name1", row), scoreKey = RowKey("score1", row);
    const bool name = ini.KeyExists("hscore", nameKey);
    // An empty score is a line cut right after its "=": no score at all.
    const bool score = !ini.ReadString("hscore", scoreKey, "").empty();
    r = {kDefaultName, DefaultRowScore(row)};
    if (!name || !score) {
      if (present > 0) damage.Add("a cut high-score table");
      continue;
    }
    r.name = read.Name("hscore", nameKey, kDefaultName);
    // The table shows the score as the file has it ("0050000"); only the ranking reads it as a
    // number. A text too long for the table is no text a player wrote to be read: a score in it
    // shows as its number, anything else as the 0 it ranks as.
    const std::string text = ini.ReadString("hscore", scoreKey, "");
    long long v = 0;
    const bool isScore = ScoreFromText(text, v);
    if (text.size() <= kHighScoreScoreLength)
      r.score = text;
    else
      r.score = isScore ? std::to_string(v) : "0";
    if (!isScore) damage.Add("a row score that is no score, ranked as 0");
    if (text.size() > kHighScoreScoreLength) damage.Add("a row score longer than the game keeps");
  }
}

// The rows the file holds whole, read as start-up reads them; a row that is missing or cut
// is no row here, rather than the default that stands in for it at start-up.
std::vector<HighScoreRow> RowsInFile(const IniFile& ini) {
  std::array<HighScoreRow, 10> table;
  Damage ignored;
  ReadTable(table, ini, ignored);
  std::vector<HighScoreRow> rows;
  for (int row = 0; row < 10; ++row)
    if (ini.KeyExists("hscore", RowKey("name1", row)) &&
        !ini.ReadString("hscore", RowKey("score1", row), "").empty())
      rows.push_back(table[static_cast<std::size_t>(row)]);
  return rows;
}

// `rows` less one row equal to each of `less`'s, where there is one.
std::vector<HighScoreRow> Without(std::vector<HighScoreRow> rows,
                                  const std::vector<HighScoreRow>& less) {
  for (const HighScoreRow& r : less) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const HighScoreRow& x) {
      return x.name == r.name && x.score == r.score;
    });
    if (it != rows.end()) rows.erase(it);
  }
  return rows;
}

// Another game on the same folder may have entered rows since this one last read or wrote the
// table: those are the rows the file holds beyond the ones this game saw there, less any this
// game entered too (each row once: two games started on a fresh folder both write the default
// table). They join the table, which keeps its ten best, this game's rows first among equal
// scores. A game alone on its folder finds nothing new and changes nothing.
void MergeTable(Game& game, const IniFile& ini, const char* op) {
  SaveState& s = StateOf(game);
  std::array<HighScoreRow, 10>& table = game.g.g_HighScoreTable;
  const std::vector<HighScoreRow> ours(table.begin(), table.end());
  const std::vector<HighScoreRow> theirs =
      Without(Without(RowsInFile(ini), s.tableSeen), Without(ours, s.tableSeen));
  if (theirs.empty()) return;
  // Each row goes in above the first of lower score, and the lowest go until ten are left: a
  // table in rank order stays in rank order, and one hand-edited out of it keeps its order.
  std::vector<HighScoreRow> all = ours;
  for (const HighScoreRow& r : theirs) {
    const auto below = std::find_if(
        all.begin(), all.end(), [&](const HighScoreRow& x) { return RankScore(x) < RankScore(r); });
    all.insert(below, r);
  }
  while (all.size() > table.size()) {
    auto lowest = all.end() - 1;
    for (auto it = all.end() - 1; it != all.begin();)
      if (RankScore(*--it) < RankScore(*lowest)) lowest = it;
    all.erase(lowest);
  }
  std::copy(all.begin(), all.end(), table.begin());
  RankTable(game);
  game.TraceEvent("save_merged", {{"op", op}, {"rows", static_cast<long long>(theirs.size())}});
}

// What the file's text shows wrong, whatever its values say.
void TextDamage(const IniFile& ini, bool readable, Damage& damage) {
  if (!readable) {
    damage.Add(ini.ReadError().empty() ? "unreadable" : "unreadable: " + ini.ReadError());
    return;
  }
  if (!ini.Clean()) damage.Add("lines that do not read");
  if (ini.CutShort()) damage.Add("cut short");
  if (ini.LoneCr()) damage.Add("lines ending in lone carriage returns");
  if (ini.Duplicated()) damage.Add("a key or section given twice");
}

// What a program ended in the middle of a save left behind. While the lock is held no other game
// is writing one, and a link planted under such a name goes without being followed.
void RemoveLeftovers(const std::string& path) {
  const fs::path p(path);
  const std::string name = p.filename().string();
  const fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  std::error_code ec;
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (IniFile::IsTemporaryName(it->path().filename().string(), name)) stale.push_back(it->path());
  for (const fs::path& f : stale) fs::remove(f, ec);
}

// The trace line of an operation; the first start says it is one.
void TraceSave(Game& game, const char* op, bool written) {
  if (std::string_view(op) == "SaveInit")
    game.TraceEvent("save", {{"op", op}, {"first_start", 1}, {"written", written ? 1 : 0}});
  else
    game.TraceEvent("save", {{"op", op}, {"written", written ? 1 : 0}});
}

bool NoStorage(Game& game, const char* op, unsigned groups) {
  StateOf(game).pending |= groups;
  const std::string& problem = game.system().StorageProblem();
  if (!problem.empty()) TellNoFolder(game, problem);
  TraceSave(game, op, false);
  return false;
}

// Closes the file, writing it if anything changed; true when the file holds the values.
bool CloseSave(Game& game, IniFile& ini, unsigned groups) {
  const std::string path = ini.Path();
  const bool written = ini.Close();
  SaveState& s = StateOf(game);
  if (written) {
    s.pending &= ~groups;
  } else {
    s.pending |= groups;
    TellUnwritable(game, path, ini.Error());
  }
  return written;
}

// A save that cannot be made now: its groups wait for the next one.
bool PutOff(Game& game, const char* op, unsigned groups, const std::string& path,
            const std::string& why) {
  StateOf(game).pending |= groups;
  TellUnwritable(game, path, why);
  TraceSave(game, op, false);
  return false;
}

// One save operation. Under the folder's lock the file is read again, since another game may
// have saved into it meanwhile; its groups and every group still pending are put, the table
// merged with the file's, and the file is closed again, replacing the old one in one step.
bool SaveGroups(Game& game, const char* op, unsigned groups) {
  const std::string path = SaveFilePath(game);
  if (path.empty()) return NoStorage(game, op, groups);
  SaveState& s = StateOf(game);
  // The folder may have gone since start-up; the file cannot be made without it.
  std::error_code ec;
  fs::create_directories(game.system().StorageDir(), ec);
  // Without a lock file (a folder that refuses writes) the save goes ahead unlocked, and its
  // write says why it fails.
  FileLock lock;
  std::string why;
  if (lock.Take(path, kLockWaitMs, why) == FileLock::Result::Busy)
    return PutOff(game, op, groups, path, why);
  if (lock.Held()) RemoveLeftovers(path);
  IniFile ini;
  const bool read = ini.Open(path);
  Damage damage;
  TextDamage(ini, read, damage);
  if (s.copyNeeded || !damage.what.empty()) {
    // A file that did not load whole, or that does not read whole now, is kept before anything
    // replaces it; the new file then holds everything the game has.
    if (fs::exists(fs::symlink_status(path, ec))) {
      bool fresh = true;
      const std::string copy = KeepCopy(path, !read, why, &fresh);
      if (copy.empty())
        return PutOff(game, op, groups, path, "no copy of the file there could be kept: " + why);
      const std::string what = damage.what.empty() ? "" : " (" + damage.what + ")";
      if (fresh)
        std::fprintf(stderr,
                     "nubo: the save file %s %s%s; the file as it was is kept as %s, and a new one "
                     "holds what the game has\n",
                     path.c_str(), read ? "did not read whole" : "cannot be read", what.c_str(),
                     copy.c_str());
    }
    s.copyNeeded = false;
    if (!read) {
      ini.Close();
      ini.Open(path);
    }
    s.pending |= kWhole;
  }
  groups |= s.pending;
  // A file that has gone since start-up (its folder removed, a cleaner) is made whole again: one
  // group alone would be a file without its "init", which the next start takes for a first one.
  if (!(groups & kInit) && !fs::exists(fs::symlink_status(path, ec))) groups |= kWhole;
  // Every file a game writes holds its mark: the rows of one without it, or of one that does
  // not read whole, are in its kept copy, not in the table.
  if ((groups & kTable) && damage.what.empty() && ini.KeyExists("check", "init"))
    MergeTable(game, ini, op);
  WriteGroups(game, ini, groups);
  const bool written = CloseSave(game, ini, groups);
  if (written && (groups & kTable)) {
    s.tableSeen.clear();
    for (const HighScoreRow& r : game.g.g_HighScoreTable) s.tableSeen.push_back(WrittenRow(r));
  }
  TraceSave(game, op, written);
  return written;
}

}  // namespace

std::string SaveFilePath(Game& game) {
  const std::string& dir = game.system().StorageDir();
  return dir.empty() ? std::string() : (fs::path(dir) / kFileName).string();
}

bool SaveInit(Game& game) {
  Globals& g = game.g;
  SaveState& s = StateOf(game);
  g.g_MusicOnOff = g.g_SFXOnOff = g.g_ItemsAutoReFill = 1;
  g.g_LastDate = game.system().Now();
  const std::string path = SaveFilePath(game);
  IniFile ini;
  Damage damage;
  bool there = false, readable = true;
  // Held while the file is read and a damaged one kept, so that no other game's save replaces
  // it meanwhile (Windows cannot rename over a file that is open). Without it, read as it is.
  FileLock lock;
  if (!path.empty()) {
    std::string why;
    lock.Take(path, kLockWaitMs, why);
    std::error_code ec;
    there = fs::exists(fs::symlink_status(path, ec));
    readable = ini.Open(path);
    TextDamage(ini, readable, damage);
  }
  // Only a missing mark makes a first start; a mark that does not read is a damaged value.
  const bool firstStart = !ini.KeyExists("check", "init");
  if (!firstStart && ini.ReadReal("check", "init", -1) == -1) damage.Add("a damaged \"init\"");
  if (firstStart && there && readable && !ini.Text().empty()) damage.Add("no \"init\"");

  if (firstStart) {
    // A first start, or a file that lost its mark of one: start values and the default table.
    FillDefaultTable(g);
  } else {
    Reader read{ini, damage};
    g.g_MusicOnOff = read.Whole("options", "music", 1);
    g.g_SFXOnOff = read.Whole("options", "sfx", 1);
    g.g_ItemsAutoReFill = read.Whole("options", "autorefill", 1);
    g.g_InGameTutorial = read.Whole("options", "ingametuto", 0);
    g.g_SelectedCharacter = read.Whole("options", "chse", 0, INT_MIN, INT_MAX);
    g.g_GameRated = read.Whole("options", "rated", 0);
    g.g_GameControllerType = read.Whole("options", "control", 0);
    g.g_DefaultHSName = read.Name("options", "defname", kDefaultName);
    g.g_LastDate = read.Date(g.g_LastDate);
    // Read, although start-up's reset sets it back to 0 right after.
    g.g_LatestScore = read.Enciphered("score");
    g.g_ScoreToBeSent = read.Enciphered("scoretbs");
    ReadTable(game.g.g_HighScoreTable, ini, damage);
    s.tableSeen = RowsInFile(ini);
  }
  RankTable(game);
  ini.Close();

  if (!damage.what.empty() && there) {
    // Kept before anything can replace it; a file that cannot be read is moved aside whole.
    s.copyNeeded = !KeepDamaged(game, path, damage.what, !readable);
    s.pending |= kWhole;
  }
  if (!firstStart) {
    game.TraceEvent("save", {{"op", "SaveInit"}, {"first_start", 0}, {"written", 0}});
    game.TraceEvent("save", {{"op", "LoadHighScore"}, {"written", 0}, {"read", 1}});
    return true;
  }
  if (path.empty()) {
    return NoStorage(game, "SaveInit", kFirstStart);
  }
  lock.Release();
  // The table goes into the same write: a first start killed half-way leaves no file, or a
  // whole one. Its own operation below then finds nothing left to write.
  const bool written = SaveGroups(game, "SaveInit", kFirstStart);
  return SaveHighScore(game) && written;
}

bool SaveOptions(Game& game) {
  return SaveGroups(game, "SaveOptions", kOptions);
}

bool SaveScore(Game& game) {
  return SaveGroups(game, "SaveScore", kPending);
}

bool SaveCoins(Game& game) {
  return SaveGroups(game, "SaveCoins", kCoins);
}

bool SaveHighScore(Game& game) {
  return SaveGroups(game, "SaveHighScore", kTable);
}

bool SaveBeforeEnd(Game& game) {
  if (StateOf(game).pending == 0) return true;
  return SaveGroups(game, "SaveBeforeEnd", 0);
}

bool LoadHighScore(Game& game) {
  const std::string path = SaveFilePath(game);
  if (path.empty()) {
    // Without storage the table in memory is the only one.
    RankTable(game);
    game.TraceEvent("save", {{"op", "LoadHighScore"}, {"written", 0}, {"read", 0}});
    return false;
  }
  FileLock lock;
  std::string why;
  lock.Take(path, kLockWaitMs, why);
  IniFile ini;
  ini.Open(path);
  lock.Release();
  Damage damage;
  ReadTable(game.g.g_HighScoreTable, ini, damage);
  ini.Close();
  RankTable(game);
  game.TraceEvent("save", {{"op", "LoadHighScore"}, {"written", 0}, {"read", 1}});
  return true;
}

void OverrideControlForThisRun(Game& game, int type) {
  SaveState& s = StateOf(game);
  if (!s.controlOverridden) s.ownControl = game.g.g_GameControllerType;
  s.controlOverridden = true;
  game.g.g_GameControllerType = type;
}

void ControlChosenByPlayer(Game& game) {
  StateOf(game).controlOverridden = false;
}

std::optional<SaveTrouble> TakeSaveTrouble(Game& game) {
  SaveState& s = StateOf(game);
  if (!s.trouble) return std::nullopt;
  const SaveTrouble t = *s.trouble;
  s.trouble.reset();
  if (!s.troublesShown.insert((t.noFolder ? "folder:" : "file:") + t.where).second)
    return std::nullopt;
  return t;
}

bool SavePending(Game& game) {
  return StateOf(game).pending != 0;
}

}  // namespace nubo
