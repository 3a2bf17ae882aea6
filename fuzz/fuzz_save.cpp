// The save file loader: any file loads into values in range, and what the game then saves
// loads back as the values it saved.
#include "FuzzCheck.h"
#include "persistence/HighScoreRanking.h"
#include "persistence/SaveFile.h"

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
  for (int row = 0; row < 10; ++row)
    k.table[row] = {g.g_HighScoreTable[row].name, g.g_HighScoreTable[row].score};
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
  std::error_code ec;
  std::filesystem::remove(path + ".unreadable", ec);
  if (!fuzz::WriteBytes(path, fuzz::Text(data, size))) std::abort();

  Globals& g = game->g;
  SaveInit(*game);
  for (int v : {g.g_MusicOnOff, g.g_SFXOnOff, g.g_ItemsAutoReFill, g.g_InGameTutorial,
                g.g_GameRated, g.g_GameControllerType})
    FUZZ_CHECK(v == 0 || v == 1);
  FUZZ_CHECK(g.g_ScoreToBeSent >= 0);
  FUZZ_CHECK(HighScoreRanking::Of(*game).Count() == 10);

  // Play saves every group; the next start-up reads the same values.
  FUZZ_CHECK(SaveOptions(*game) && SaveScore(*game) && SaveCoins(*game) && SaveHighScore(*game));
  const Kept saved = KeptOf(g);
  g = Globals{};
  SaveInit(*game);
  FUZZ_CHECK(KeptOf(g) == saved);
  return 0;
}
