#include "persistence/SaveFile.h"

#include <climits>
#include <cstdio>
#include <filesystem>

#include "core/Game.h"
#include "persistence/EncDecVIGE.h"
#include "persistence/HighScoreRanking.h"
#include "platform/IniFile.h"

namespace nubo {
namespace {

constexpr const char* kFileName = "NuboSave.ini";
constexpr const char* kDefaultName = "ZKW";

// What the player has been told about the file in this game: each trouble is said once.
struct SaveNotices {
  bool unwritable = false;
  bool unreadable = false;
};

// Nothing already saved is lost: the file keeps its last whole save, and the next save tries
// again, so a disk that fills up for a while loses only what was played meanwhile.
void TellUnwritable(Game& game, const std::string& path, const std::string& why = "") {
  bool& told = game.State<SaveNotices>().unwritable;
  if (told) return;
  told = true;
  const std::string reason = why.empty() ? "" : " (" + why + ")";
  std::fprintf(stderr,
               "nubo: cannot write the save file %s%s; playing on, the file keeps its last "
               "save\n",
               path.c_str(), reason.c_str());
}

void TellDefaults(Game& game, const std::string& path) {
  bool& told = game.State<SaveNotices>().unreadable;
  if (told) return;
  told = true;
  std::fprintf(stderr,
               "nubo: the save file %s could not be read in full; defaults stand in for what "
               "was unreadable\n",
               path.c_str());
}

std::string DefaultRowScore(int row) {
  return std::to_string(100000 - 10000 * row);
}

std::string RowKey(const char* prefix, int row) {
  return prefix + std::to_string(row);
}

// Reads the file into `ini`. False without storage; `damaged` when it could not be read in full.
// `unreadable` when a file is there but could not be read at all (too big, a folder, a read
// error): writing one group of keys over it would lose all the others.
bool OpenSave(Game& game, IniFile& ini, bool& damaged, bool* unreadable = nullptr) {
  const std::string path = SaveFilePath(game);
  if (path.empty()) return false;
  const bool read = ini.Open(path);
  damaged = !read || !ini.Clean();
  if (unreadable) *unreadable = !read;
  return true;
}

// Keeps a file that could not be read beside the new one, so that nothing the player had is
// destroyed by a fault that may pass; false when it cannot be moved.
bool SetAside(const std::string& path) {
  std::error_code ec;
  std::filesystem::rename(path, path + ".unreadable", ec);
  return !ec;
}

// Closes the file, writing it if anything changed; true when the file holds the values.
bool CloseSave(Game& game, IniFile& ini) {
  const std::string path = ini.Path();
  // The folder may have gone since start-up; the file cannot be made without it.
  std::error_code ec;
  std::filesystem::create_directories(game.system().StorageDir(), ec);
  const bool written = ini.Close();
  if (!written) TellUnwritable(game, path, ini.Error());
  return written;
}

bool Finish(Game& game, IniFile& ini, const char* op) {
  const bool written = CloseSave(game, ini);
  game.TraceEvent("save", {{"op", op}, {"written", written ? 1 : 0}});
  return written;
}

// A file that is there but cannot be read is not written over by one group of keys.
bool Unreadable(Game& game, IniFile& ini, const char* op) {
  TellUnwritable(game, ini.Path());
  ini.ParseText("");
  ini.Close();
  game.TraceEvent("save", {{"op", op}, {"written", 0}});
  return false;
}

bool NoStorage(Game& game, const char* op) {
  game.TraceEvent("save", {{"op", op}, {"written", 0}});
  return false;
}

// An enciphered copy right before its plain twin, in "score".
void WriteCount(IniFile& ini, const std::string& key, long long value) {
  ini.WriteString("score", key, EncDecVIGE(std::to_string(value), CipherKey(), 1));
  ini.WriteReal("score", key + "1", static_cast<double>(value));
}

void WriteOptions(IniFile& ini, const Globals& g) {
  ini.WriteReal("check", "date", g.g_LastDate);
  ini.WriteReal("options", "music", g.g_MusicOnOff);
  ini.WriteReal("options", "sfx", g.g_SFXOnOff);
  ini.WriteReal("options", "autorefill", g.g_ItemsAutoReFill);
  ini.WriteReal("options", "ingametuto", g.g_InGameTutorial);
  ini.WriteReal("options", "chse", g.g_SelectedCharacter);
  ini.WriteReal("options", "control", g.g_GameControllerType);
  ini.WriteString("options", "defname", g.g_DefaultHSName);
  ini.WriteReal("options", "rated", g.g_GameRated);
}

void WriteTable(IniFile& ini, const Globals& g) {
  const std::string& key = CipherKey();
  for (int row = 0; row < 10; ++row) {
    const HighScoreRow& r = g.g_HighScoreTable[row];
    ini.WriteString("hscore", RowKey("name0", row), EncDecVIGE(r.name, key, 1));
    ini.WriteString("hscore", RowKey("name1", row), r.name);
    ini.WriteString("hscore", RowKey("score0", row), EncDecVIGE(r.score, key, 1));
    ini.WriteString("hscore", RowKey("score1", row), r.score);
  }
}

// Reads values with their defaults and notes any that was present but unusable.
struct Reader {
  const IniFile& ini;
  bool bad = false;

  // A whole number from lo to hi; a value out of range or not a number would make the game
  // index pictures and tables with it.
  int Whole(const char* section, const char* key, int def, int lo = 0, int hi = 1) {
    if (!ini.KeyExists(section, key)) return def;
    const double v = ini.ReadReal(section, key, lo - 1.0);
    if (!(v >= lo && v <= hi) || v != static_cast<int>(v)) {
      bad = true;
      return def;
    }
    return static_cast<int>(v);
  }
  double Date(double def) {
    if (!ini.KeyExists("check", "date")) return def;
    // The daily reward takes the day of the year from it: a date from 1899 to 9999.
    const double v = ini.ReadReal("check", "date", -1);
    if (!(v >= 0 && v < System::MakeDateTime(10000, 1, 1))) {
      bad = true;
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
    bad = true;
    return 0;
  }
};

void FillDefaultTable(Globals& g) {
  for (int row = 0; row < 10; ++row) g.g_HighScoreTable[row] = {kDefaultName, DefaultRowScore(row)};
}

void RankTable(Game& game) {
  HighScoreRanking& ranking = HighScoreRanking::Of(game);
  ranking.Clear();
  // From the last row up: a row added later goes above an equal score, so ties keep the
  // table's order.
  for (int row = 9; row >= 0; --row) {
    const HighScoreRow& r = game.g.g_HighScoreTable[row];
    long long score = 0;
    ScoreFromText(r.score, score);
    ranking.Add(r.name, score);
  }
}

}  // namespace

std::string SaveFilePath(Game& game) {
  const std::string& dir = game.system().StorageDir();
  return dir.empty() ? std::string() : (std::filesystem::path(dir) / kFileName).string();
}

bool SaveInit(Game& game) {
  Globals& g = game.g;
  g.g_MusicOnOff = g.g_SFXOnOff = g.g_ItemsAutoReFill = 1;
  IniFile ini;
  bool damaged = false, unreadable = false;
  bool stored = OpenSave(game, ini, damaged, &unreadable);
  const double init = ini.ReadReal("check", "init", -1);
  g.g_LastDate = game.system().Now();
  if (damaged) TellDefaults(game, SaveFilePath(game));
  if (unreadable && !SetAside(SaveFilePath(game))) {
    // Neither readable nor movable: play on with the defaults and leave the file alone.
    TellUnwritable(game, SaveFilePath(game));
    stored = false;
  }

  if (init == -1) {
    // A first start, or a file that lost its mark of one: start values and the default table.
    FillDefaultTable(g);
    RankTable(game);
    if (!stored) {
      game.TraceEvent("save", {{"op", "SaveInit"}, {"first_start", 1}, {"written", 0}});
      return false;
    }
    // What could not be read is not carried into the new file.
    if (damaged) ini.ParseText("");
    ini.WriteReal("check", "init", 1);
    WriteOptions(ini, g);
    WriteCount(ini, "score", g.g_LatestScore);
    WriteCount(ini, "scoretbs", g.g_ScoreToBeSent);
    // The table goes into the same write: a first start killed half-way leaves no file, or a
    // whole one. Its own operation below then finds nothing left to write.
    WriteTable(ini, g);
    const bool written = CloseSave(game, ini);
    game.TraceEvent("save", {{"op", "SaveInit"}, {"first_start", 1}, {"written", written ? 1 : 0}});
    return SaveHighScore(game) && written;
  }

  Reader read{ini};
  g.g_MusicOnOff = read.Whole("options", "music", 1);
  g.g_SFXOnOff = read.Whole("options", "sfx", 1);
  g.g_ItemsAutoReFill = read.Whole("options", "autorefill", 1);
  g.g_InGameTutorial = read.Whole("options", "ingametuto", 0);
  g.g_SelectedCharacter = read.Whole("options", "chse", 0, INT_MIN, INT_MAX);
  g.g_GameRated = read.Whole("options", "rated", 0);
  g.g_GameControllerType = read.Whole("options", "control", 0);
  g.g_DefaultHSName = ini.ReadString("options", "defname", kDefaultName);
  g.g_LastDate = read.Date(g.g_LastDate);
  // Read, although start-up's reset sets it back to 0 right after.
  g.g_LatestScore = read.Enciphered("score");
  g.g_ScoreToBeSent = read.Enciphered("scoretbs");
  ini.Close();
  if (read.bad) TellDefaults(game, SaveFilePath(game));
  game.TraceEvent("save", {{"op", "SaveInit"}, {"first_start", 0}, {"written", 0}});
  LoadHighScore(game);
  return true;
}

namespace {

// One save operation: the file is opened, `write` puts its group of keys, and the file is
// closed again, replacing the old one in one step.
template <class Write>
bool SaveGroup(Game& game, const char* op, Write&& write) {
  IniFile ini;
  bool damaged = false, unreadable = false;
  if (!OpenSave(game, ini, damaged, &unreadable)) return NoStorage(game, op);
  if (unreadable) return Unreadable(game, ini, op);
  write(ini);
  return Finish(game, ini, op);
}

}  // namespace

bool SaveOptions(Game& game) {
  return SaveGroup(game, "SaveOptions", [&](IniFile& ini) { WriteOptions(ini, game.g); });
}

bool SaveScore(Game& game) {
  return SaveGroup(game, "SaveScore",
                   [&](IniFile& ini) { WriteCount(ini, "scoretbs", game.g.g_ScoreToBeSent); });
}

bool SaveCoins(Game& game) {
  return SaveGroup(game, "SaveCoins",
                   [&](IniFile& ini) { WriteCount(ini, "coins", game.g.g_TotalCoins); });
}

bool SaveHighScore(Game& game) {
  return SaveGroup(game, "SaveHighScore", [&](IniFile& ini) { WriteTable(ini, game.g); });
}

bool LoadHighScore(Game& game) {
  IniFile ini;
  bool damaged = false;
  if (!OpenSave(game, ini, damaged)) {
    // Without storage the table in memory is the only one.
    RankTable(game);
    game.TraceEvent("save", {{"op", "LoadHighScore"}, {"written", 0}, {"read", 0}});
    return false;
  }
  bool bad = damaged;
  for (int row = 0; row < 10; ++row) {
    HighScoreRow& r = game.g.g_HighScoreTable[row];
    r.name = ini.ReadString("hscore", RowKey("name1", row), kDefaultName);
    const std::string text = ini.ReadString("hscore", RowKey("score1", row), DefaultRowScore(row));
    long long score = 0;
    // A score that is not a number ranks as 0, and the table shows what it ranks.
    if (!ScoreFromText(text, score)) bad = true;
    r.score = std::to_string(score);
  }
  ini.Close();
  if (bad) TellDefaults(game, SaveFilePath(game));
  RankTable(game);
  game.TraceEvent("save", {{"op", "LoadHighScore"}, {"written", 0}, {"read", 1}});
  return true;
}

}  // namespace nubo
