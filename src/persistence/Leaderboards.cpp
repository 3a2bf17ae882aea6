#include "persistence/Leaderboards.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "persistence/SaveFile.h"

namespace nubo {
namespace {

// The Android builds that carry Google Play Games; the Amazon build does not.
bool GooglePlayBuild(Game& game) {
  const System& sys = game.system();
  return sys.Os() == OsKind::Android && (sys.Config() == "Default" || sys.Config() == "KAVO_PAID");
}

bool IOS(Game& game) {
  return game.system().Os() == OsKind::IOS;
}

// The board the service shows on this system.
const char* Board(Game& game) {
  return game.system().Os() == OsKind::Android ? kGooglePlayLeaderboardId
                                               : kGameCenterLeaderboardId;
}

void LogIn(Game& game) {
  game.TraceEvent("leaderboard", {{"call", "login"}});
  game.services().game.LogIn();
}

void LogInIfLoggedOut(Game& game) {
  if (!game.services().game.LoggedIn()) LogIn(game);
}

void Show(Game& game) {
  game.TraceEvent("leaderboard", {{"call", "show"}, {"board", Board(game)}});
  game.services().game.ShowLeaderboards();
}

// The posts whose answer the game still awaits, by board and score.
struct AwaitedPosts {
  std::vector<std::pair<std::string, long long>> posts;
};

// Posts `score` unless a post of it, or of a higher score, to the same board still awaits its
// answer: the leaderboard keeps a player's best, so that answer covers this one too. With
// `pending`, a confirmed post clears the pending score, unless a higher one has become pending
// since: the leaderboard still lacks that one. A failed post leaves the pending score as it
// was, to be offered again; a direct post never touches it.
void Post(Game& game, const char* board, long long score, bool pending) {
  auto& awaited = game.State<AwaitedPosts>().posts;
  for (const auto& [b, s] : awaited)
    if (b == board && s >= score) return;
  awaited.emplace_back(board, score);
  game.TraceEvent("leaderboard", {{"call", "post"}, {"board", board}, {"score", score}});
  game.services().game.PostScore(board, score, [&game, board, score, pending](bool posted) {
    auto& waiting = game.State<AwaitedPosts>().posts;
    const auto it =
        std::find(waiting.begin(), waiting.end(), std::pair<std::string, long long>(board, score));
    if (it != waiting.end()) waiting.erase(it);
    game.TraceEvent(
        "leaderboard",
        {{"call", posted ? "posted" : "post_failed"}, {"board", board}, {"score", score}});
    long long& toBeSent = game.g.g_ScoreToBeSent;
    if (posted && pending && toBeSent > 0 && toBeSent <= score) {
      toBeSent = 0;
      SaveScore(game);
    }
  });
}

}  // namespace

void GamePostAScoreLater(Game& game) {
  if (game.g.g_ScoreToBeSent <= 0) return;
  const GameService& service = game.services().game;
  if (GooglePlayBuild(game)) {
    // No log-in is started here: the menu must not greet the player with the service's screen.
    if (service.LoggedIn()) Post(game, kGooglePlayLeaderboardId, game.g.g_ScoreToBeSent, true);
  } else if (IOS(game)) {
    if (service.Available()) Post(game, kGameCenterLeaderboardId, game.g.g_ScoreToBeSent, true);
  }
}

void GamePostFinishedGame(Game& game) {
  Globals& g = game.g;
  const GameService& service = game.services().game;
  const OsKind os = game.system().Os();
  // Every Android build keeps the best unsent score, the Amazon one too, though it never posts.
  const bool keep = os == OsKind::Android || (os == OsKind::IOS && !service.Available());
  if (keep && g.g_LatestScore > g.g_ScoreToBeSent) {
    g.g_ScoreToBeSent = g.g_LatestScore;
    SaveScore(game);
  }
  if (GooglePlayBuild(game)) {
    if (service.LoggedIn())
      Post(game, kGooglePlayLeaderboardId, g.g_LatestScore, false);
    else
      LogIn(game);
  } else if (IOS(game) && service.Available()) {
    Post(game, kGameCenterLeaderboardId, g.g_LatestScore, false);
  }
}

void LeaderboardButtonAction(Game& game) {
  if (GooglePlayBuild(game))
    LogInIfLoggedOut(game);
  else if (IOS(game))
    LogIn(game);
  if (game.system().IsPhone()) Show(game);
}

void LeaderboardServiceButtonAction(Game& game) {
  if (GooglePlayBuild(game)) LogInIfLoggedOut(game);
  Show(game);
}

}  // namespace nubo
