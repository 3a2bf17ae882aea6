// The save file loader: any file loads into values in range, and what the game then saves
// loads back as the values it saved.
#include "FuzzCheck.h"
#include "persistence/HighScoreRanking.h"
#include "persistence/SaveFile.h"
#include "platform/Utf8.h"

namespace {

using namespace nubo;

// What start-up reads back from the file.
struct Kept {
  int music, sfx, refill, tutorial, character, rated, control;
  std::string name;
  double date;
  long long toBeSent;
  std::array<std::pair<std::string, std::string>, 10> table;
  bool operator==(const Kept&) const = default;
};

Kept KeptOf(const Globals& g) {
  Kept k{g.g_MusicOnOff,
         g.g_SFXOnOff,
         g.g_ItemsAutoReFill,
         g.g_InGameTutorial,
         g.g_SelectedCharacter,
         g.g_GameRated,
         g.g_GameControllerType,
         g.g_DefaultHSName,
         g.g_LastDate,
         g.g_ScoreToBeSent,
         {}};
  // A row score that is no score shows as the file had it and is saved as the 0 it ranks as.
  for (int row = 0; row < 10; ++row) {
    const std::string& score = g.g_HighScoreTable[row].score;
    long long v = 0;
    k.table[row] = {g.g_HighScoreTable[row].name, ScoreFromText(score, v) ? score : "0"};
  }
  return k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  static std::unique_ptr<Game> game = [] {
    auto g = BuildGame(fuzz::SharedPlatform());
    g->system().SetStorageDir(fuzz::ScratchDir());
    g->system().SetNow(System::MakeDateTime(2024, 2, 29, 13, 45, 12));
    return g;
  }();
  const std::string path = SaveFilePath(*game);
  // The copies kept of damaged files would pile up over a long run.
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind("NuboSave.ini.kept-", 0) == 0)
      std::filesystem::remove(it->path(), ec);
  if (!fuzz::WriteBytes(path, fuzz::Text(data, size))) std::abort();

  Globals& g = game->g;
  SaveInit(*game);
  for (int v : {g.g_MusicOnOff, g.g_SFXOnOff, g.g_ItemsAutoReFill, g.g_InGameTutorial,
                g.g_GameRated, g.g_GameControllerType})
    FUZZ_CHECK(v == 0 || v == 1);
  FUZZ_CHECK(g.g_ScoreToBeSent >= 0);
  FUZZ_CHECK(HighScoreRanking::Of(*game).Count() == 10);
  // Every text is bounded as the name entry bounds a name.
  FUZZ_CHECK(Utf8Length(g.g_DefaultHSName) <= kHighScoreNameLength);
  for (const HighScoreRow& row : g.g_HighScoreTable) {
    FUZZ_CHECK(Utf8Length(row.name) <= kHighScoreNameLength);
    FUZZ_CHECK(row.score.size() <= kHighScoreScoreLength);
  }

  // Play saves every group; the next start-up reads the same values.
  FUZZ_CHECK(SaveOptions(*game) && SaveScore(*game) && SaveCoins(*game) && SaveHighScore(*game));
  const Kept saved = KeptOf(g);
  g = Globals{};
  SaveInit(*game);
  FUZZ_CHECK(KeptOf(g) == saved);
  return 0;
}
