#include "persistence/HighScoreRanking.h"

#include <algorithm>
#include <charconv>

#include "core/Game.h"

namespace nubo {

HighScoreRanking& HighScoreRanking::Of(Game& game) {
  return game.State<HighScoreRanking>();
}

void HighScoreRanking::Add(std::string name, long long score) {
  const auto at = std::find_if(places_.begin(), places_.end(),
                               [&](const Place& p) { return p.score <= score; });
  places_.insert(at, Place{std::move(name), score});
  if (places_.size() > kPlaces) places_.resize(kPlaces);
}

const std::string& HighScoreRanking::Name(int place) const {
  static const std::string none;
  return place >= 1 && place <= Count() ? places_[static_cast<std::size_t>(place - 1)].name : none;
}

long long HighScoreRanking::Score(int place) const {
  return place >= 1 && place <= Count() ? places_[static_cast<std::size_t>(place - 1)].score : 0;
}

bool ScoreFromText(std::string_view text, long long& score) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // No game scores below 0: "-5" (or "-0") is no more a score than "abc".
  if (text.starts_with('-')) return false;
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  // Beyond 15 digits a score could no longer be told apart from its neighbours once the file
  // has stored it as a number.
  constexpr long long kLimit = 999'999'999'999'999;
  long long v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  if (v > kLimit || v < 0) return false;
  score = v;
  return true;
}

}  // namespace nubo
