// The ranking of the local high scores: ten places, best first, that decide who enters the table
// and where. The table of the save file and the screen is built from it after an entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nubo {

class Game;

class HighScoreRanking {
 public:
  static constexpr int kPlaces = 10;

  // The ranking of this game.
  static HighScoreRanking& Of(Game& game);

  void Clear() { places_.clear(); }
  // Puts the pair at the place its score earns and keeps the ten best. A new entry goes above
  // older ones with the same score: a score equal to place 10's still enters, and the name just
  // typed is never the one pushed out by a tie.
  void Add(std::string name, long long score);
  // Places 1 to 10; an empty or unknown place has the name "" and the score 0.
  const std::string& Name(int place) const;
  long long Score(int place) const;
  int Count() const { return static_cast<int>(places_.size()); }

 private:
  struct Place {
    std::string name;
    long long score = 0;
  };
  std::vector<Place> places_;
};

// A score written as text: a whole decimal number from 0 to 15 digits, leading zeros, a "+" and
// blanks around it allowed. False for anything else: a sign "-", an exponent ("1e5"), a fraction,
// a number too large to count exactly.
bool ScoreFromText(std::string_view text, long long& score);

}  // namespace nubo
