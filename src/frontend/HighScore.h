// HighScore: the high-score screen. After a game whose score earns a place it asks for the
// player's name (the score shown large meanwhile), enters the pair, saves the table and shows
// it; a score that earns no place leaves for the menu at once, without a fade. A program closed
// while the name is asked for enters the score under what the name box holds, as OK would.
// Opened from the menu it shows the table. The rows fade in from the bottom, and the screen
// returns to the menu on a tap or twenty seconds after the table was first shown.
#pragma once

#include <array>
#include <string>

#include "core/Entity.h"
#include "persistence/HighScoreRanking.h"
#include "persistence/SaveFile.h"
#include "platform/Types.h"

namespace nubo {

class HighScore : public Kind<HighScore> {
 public:
  static constexpr const char* kKindName = "HighScore";
  static constexpr std::size_t kNameLength = kHighScoreNameLength;  // characters kept of a name

  int status = 0;    // 0 idle; 1 a name arrived, to be entered; 2 start the return timer
  int msg = 0;       // the pending name dialog's identifier
  int one_time = 0;  // 1 once a tap has started the return to the menu
  int entered = 0;   // the place (1 to 10) of the row this visit entered; 0 none
  struct RowFade {
    double opacity = 0;
    int wait = 0;  // frames before the row starts to fade in
  };
  std::array<RowFade, HighScoreRanking::kPlaces> alpha{};

  void Create() override;
  void Step() override;
  void Timer(int n) override;
  void Async(const AsyncEvent& e) override;
  void Draw() override;
  void SceneEnd() override;
  void ProgramEnd() override;

 private:
  void EnterName();
  void DrawTable();
};

// The name an entry receives: the confirmed text, or "ZKW" for an empty or cancelled entry.
std::string HighScoreName(bool confirmed, const std::string& text);
// Enters the latest score under `name` (cut to kNameLength) as the name entry does: ranked, the
// name kept as the next one proposed, the table rebuilt and saved. The place it took, 1 to 10.
int EnterHighScore(Game& game, const std::string& name);

// Where the table stands in a view `view_width` wide, in field units: the panel behind the
// rows, and the band behind the row of `place` (1 to 10) when it was just entered.
Box HighScoreRowsPanel(double view_width);
Box HighScoreEnteredBand(double view_width, int place);

}  // namespace nubo
