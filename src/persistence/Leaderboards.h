// The online leaderboards. On phones a finished game's score goes to the platform's game
// service: Google Play Games on Android (the Google Play builds, "Default" and "KAVO_PAID"),
// Game Center on iOS. A score that cannot go at once waits as the pending score
// `g_ScoreToBeSent`, kept in the save file and offered again at the next chance. Desktop builds
// and the Android build for the Amazon store post nothing.
//
// The service answers a post later. A score whose answer is awaited is not posted again (a
// finished game would otherwise post it three times: directly, as the high-score screen is
// left and as the menu is entered). The pending score is cleared only when the service confirms
// that a post of it (or of a higher score) arrived; a post that fails leaves it as it was, for
// the next chance. Every call to the service leaves a "leaderboard" line in the trace, and so
// does every answer.
#pragma once

namespace nubo {

class Game;

// The leaderboard identifier Google Play issued for the game.
inline constexpr const char* kGooglePlayLeaderboardId = "CgkI7Nb0lNcQEAIQAQ";
// The Game Center leaderboard.
inline constexpr const char* kGameCenterLeaderboardId = "edeefjtt62";

// Posts the pending score if the service can take it now. Run when the main menu is entered and
// when the high-score screen is left.
void GamePostAScoreLater(Game& game);
// After every finished game, on phones: keeps the best unsent score pending and posts the latest
// score directly, or starts the log-in on Android when the player is not logged in. Run by the
// high-score screen as it opens after a game.
void GamePostFinishedGame(Game& game);
// The main menu's leaderboard button, after its press feedback: log in where needed, then the
// service's own leaderboard view on phones.
void LeaderboardButtonAction(Game& game);
// The small leaderboard button that stays in the menu: log in on the Google Play builds where
// needed, then the service's leaderboard view.
void LeaderboardServiceButtonAction(Game& game);

}  // namespace nubo
