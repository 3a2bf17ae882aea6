// The online leaderboards against the stand-in game service: what a finished game and the next
// menu entry post, what stays pending in the save file, and what the service's answers change.
#include "persistence/Leaderboards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveFixture.h"
#include "TraceLog.h"
#include "persistence/EncDecVIGE.h"
#include "persistence/SaveFile.h"

namespace nubo {
namespace {

using Calls = std::vector<std::string>;

const std::string kPlay = kGooglePlayLeaderboardId;
const std::string kCentre = kGameCenterLeaderboardId;

std::string PostOf(const std::string& board, long long score) {
  return "post_score " + board + " " + std::to_string(score);
}

// One run of the program on a system kind and build, with the stand-in service set up.
struct ServiceRun {
  ServiceRun(const std::string& dir, OsKind os, const char* config, bool available, bool loggedIn,
             bool failing = false)
      : run(dir) {
    Platform& p = run.game.platform;
    p.system.SetOs(os);
    p.system.SetConfig(config);
    p.services.settings.gameServiceAvailable = available;
    p.services.settings.gameServiceLoggedIn = loggedIn;
    p.services.settings.gameServicePostsFail = failing;
    run.Start();
  }
  Game& game() { return *run.game; }
  Globals& g() { return run.g(); }
  GameService& service() { return run.game.platform.services.game; }
  void FinishGame(long long score) {
    g().g_LatestScore = score;
    GamePostFinishedGame(game());
  }
  void Frame() { run.game.Frames(1); }
  // The calls made since the last time they were asked for.
  Calls NewCalls() {
    const Calls& all = service().Calls();
    Calls out(all.begin() + static_cast<long>(seen), all.end());
    seen = all.size();
    return out;
  }
  // The pending score as the next start-up will read it.
  long long SavedPending() {
    const std::string text =
        EncDecVIGE(test::SavedText(SaveFilePath(game()), "score", "scoretbs"), CipherKey(), 0);
    return std::stoll(text);
  }
  test::SavedRun run;
  std::size_t seen = 0;
};

struct Case {
  const char* name;
  OsKind os;
  const char* config;
  bool available, loggedIn, failing;
  long long pendingBefore, score;
  Calls atGame;                // the finished game's calls
  long long pendingAfterGame;  // once the service has answered them
  Calls atMenu;                // the next menu entry's calls
  long long pendingAtEnd;      // once the service has answered those
};

TEST(Leaderboards, AFinishedGameAndTheNextMenuEntryOnEverySystem) {
  const std::string gp = kPlay, gc = kCentre;
  const Case cases[] = {
      // The player is asked to log in; the menu after the log-in posts the pending score.
      {"android logged out",
       OsKind::Android,
       "Default",
       false,
       false,
       false,
       0,
       20000,
       {"login"},
       20000,
       {PostOf(gp, 20000)},
       0},
      // Posted at once and kept pending too; the pending copy goes at the menu.
      {"android logged in",
       OsKind::Android,
       "KAVO_PAID",
       false,
       true,
       false,
       0,
       20000,
       {PostOf(gp, 20000)},
       20000,
       {PostOf(gp, 20000)},
       0},
      {"android, a lower later game",
       OsKind::Android,
       "Default",
       false,
       true,
       false,
       30000,
       20000,
       {PostOf(gp, 20000)},
       30000,
       {PostOf(gp, 30000)},
       0},
      {"android logged out, a lower later game",
       OsKind::Android,
       "Default",
       false,
       false,
       false,
       30000,
       20000,
       {"login"},
       30000,
       {PostOf(gp, 30000)},
       0},
      {"ios available",
       OsKind::IOS,
       "Default",
       true,
       false,
       false,
       0,
       20000,
       {PostOf(gc, 20000)},
       0,
       {},
       0},
      {"ios available, an older pending score",
       OsKind::IOS,
       "Default",
       true,
       false,
       false,
       5000,
       20000,
       {PostOf(gc, 20000)},
       5000,
       {PostOf(gc, 5000)},
       0},
      {"ios unavailable",
       OsKind::IOS,
       "Default",
       false,
       false,
       false,
       0,
       20000,
       {},
       20000,
       {},
       20000},
      {"windows", OsKind::Windows, "Default", true, true, false, 0, 20000, {}, 0, {}, 0},
      {"macos", OsKind::MacOS, "Default", true, true, false, 0, 20000, {}, 0, {}, 0},
      {"linux", OsKind::Linux, "Steam", true, true, false, 0, 20000, {}, 0, {}, 0},
      {"tizen", OsKind::Tizen, "Default", true, true, false, 0, 20000, {}, 0, {}, 0},
      // The Amazon build keeps its best score and never posts it.
      {"amazon", OsKind::Android, "Amazon", true, true, false, 0, 20000, {}, 20000, {}, 20000},
      {"amazon, a better game",
       OsKind::Android,
       "Amazon",
       true,
       true,
       false,
       30000,
       40000,
       {},
       40000,
       {},
       40000},
      {"amazon, a lower game",
       OsKind::Android,
       "Amazon",
       true,
       true,
       false,
       30000,
       20000,
       {},
       30000,
       {},
       30000},
      // A failed post keeps the pending score as it was: on Android the game's score is
      // pending already, on iOS with Game Center a failed direct post leaves it untouched.
      {"android, posts failing",
       OsKind::Android,
       "Default",
       false,
       true,
       true,
       0,
       20000,
       {PostOf(gp, 20000)},
       20000,
       {PostOf(gp, 20000)},
       20000},
      {"ios available, posts failing",
       OsKind::IOS,
       "Default",
       true,
       false,
       true,
       0,
       20000,
       {PostOf(gc, 20000)},
       0,
       {},
       0},
      {"ios available, posts failing, an older pending score",
       OsKind::IOS,
       "Default",
       true,
       false,
       true,
       5000,
       20000,
       {PostOf(gc, 20000)},
       5000,
       {PostOf(gc, 5000)},
       5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir tmp;
    ServiceRun run(tmp.Dir(), c.os, c.config, c.available, c.loggedIn, c.failing);
    run.g().g_ScoreToBeSent = c.pendingBefore;
    SaveScore(run.game());

    run.FinishGame(c.score);
    EXPECT_EQ(run.NewCalls(), c.atGame);
    run.Frame();
    EXPECT_EQ(run.g().g_ScoreToBeSent, c.pendingAfterGame);
    EXPECT_EQ(run.SavedPending(), c.pendingAfterGame);

    GamePostAScoreLater(run.game());
    EXPECT_EQ(run.NewCalls(), c.atMenu);
    EXPECT_EQ(run.g().g_ScoreToBeSent, c.pendingAfterGame) << "cleared only when confirmed";
    run.Frame();
    EXPECT_EQ(run.g().g_ScoreToBeSent, c.pendingAtEnd);
    EXPECT_EQ(run.SavedPending(), c.pendingAtEnd);
  }
}

TEST(Leaderboards, ThePendingScoreSurvivesARestartAndGoesOnceLoggedIn) {
  test::TempDir tmp;
  {
    ServiceRun first(tmp.Dir(), OsKind::Android, "Default", false, false);
    first.FinishGame(20000);
    EXPECT_EQ(first.NewCalls(), Calls{"login"});
  }
  // The log-in was not finished before the program ended: the next run starts logged out.
  {
    ServiceRun second(tmp.Dir(), OsKind::Android, "Default", false, false);
    EXPECT_EQ(second.g().g_ScoreToBeSent, 20000);
    GamePostAScoreLater(second.game());
    EXPECT_EQ(second.NewCalls(), Calls{}) << "no log-in is started at the menu";
    second.Frame();
    EXPECT_EQ(second.g().g_ScoreToBeSent, 20000);
  }
  {
    ServiceRun third(tmp.Dir(), OsKind::Android, "Default", false, true);
    GamePostAScoreLater(third.game());
    EXPECT_EQ(third.NewCalls(), Calls{PostOf(kPlay, 20000)});
    third.Frame();
    EXPECT_EQ(third.g().g_ScoreToBeSent, 0);
  }
  ServiceRun fourth(tmp.Dir(), OsKind::Android, "Default", false, true);
  EXPECT_EQ(fourth.g().g_ScoreToBeSent, 0);
  GamePostAScoreLater(fourth.game());
  EXPECT_EQ(fourth.NewCalls(), Calls{}) << "nothing pending, nothing posted";
}

TEST(Leaderboards, AFailedPostIsOfferedAgainUntilItIsConfirmed) {
  test::TempDir tmp;
  ServiceRun run(tmp.Dir(), OsKind::Android, "Default", false, true, true);
  run.g().g_ScoreToBeSent = 12000;
  for (int attempt = 0; attempt < 2; ++attempt) {
    GamePostAScoreLater(run.game());
    EXPECT_EQ(run.NewCalls(), Calls{PostOf(kPlay, 12000)});
    run.Frame();
    EXPECT_EQ(run.g().g_ScoreToBeSent, 12000);
  }
  run.run.game.platform.services.settings.gameServicePostsFail = false;
  GamePostAScoreLater(run.game());
  EXPECT_EQ(run.NewCalls(), Calls{PostOf(kPlay, 12000)});
  run.Frame();
  EXPECT_EQ(run.g().g_ScoreToBeSent, 0);
  EXPECT_EQ(run.SavedPending(), 0);
}

TEST(Leaderboards, TheConfirmationOfALowerScoreLeavesAHigherPendingOne) {
  test::TempDir tmp;
  ServiceRun run(tmp.Dir(), OsKind::Android, "Default", false, true);
  run.g().g_ScoreToBeSent = 10000;
  GamePostAScoreLater(run.game());
  // A better game ends before the service answers the post of 10000.
  run.FinishGame(25000);
  EXPECT_EQ(run.NewCalls(), (Calls{PostOf(kPlay, 10000), PostOf(kPlay, 25000)}));
  run.Frame();
  EXPECT_EQ(run.g().g_ScoreToBeSent, 25000);
  EXPECT_EQ(run.SavedPending(), 25000);
  GamePostAScoreLater(run.game());
  run.Frame();
  EXPECT_EQ(run.g().g_ScoreToBeSent, 0);
}

TEST(Leaderboards, ALogInAskedForHoldsFromTheNextFrame) {
  test::TempDir tmp;
  ServiceRun run(tmp.Dir(), OsKind::Android, "Default", false, false);
  run.g().g_ScoreToBeSent = 8000;
  LeaderboardButtonAction(run.game());
  EXPECT_FALSE(run.service().LoggedIn());
  GamePostAScoreLater(run.game());
  EXPECT_EQ(run.NewCalls(), (Calls{"login", "show_leaderboards"}));
  run.Frame();
  EXPECT_TRUE(run.service().LoggedIn());
  GamePostAScoreLater(run.game());
  EXPECT_EQ(run.NewCalls(), Calls{PostOf(kPlay, 8000)});
}

TEST(Leaderboards, TheTwoButtonsLogInWhereNeededAndShowTheBoards) {
  struct Row {
    const char* name;
    OsKind os;
    const char* config;
    bool loggedIn;
    Calls button, serviceButton;
  } rows[] = {
      {"android logged out",
       OsKind::Android,
       "Default",
       false,
       {"login", "show_leaderboards"},
       {"login", "show_leaderboards"}},
      {"android logged in",
       OsKind::Android,
       "KAVO_PAID",
       true,
       {"show_leaderboards"},
       {"show_leaderboards"}},
      {"amazon", OsKind::Android, "Amazon", false, {"show_leaderboards"}, {"show_leaderboards"}},
      {"ios", OsKind::IOS, "Default", true, {"login", "show_leaderboards"}, {"show_leaderboards"}},
      {"macos", OsKind::MacOS, "Default", false, {}, {"show_leaderboards"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    test::TempDir tmp;
    ServiceRun run(tmp.Dir(), r.os, r.config, false, r.loggedIn);
    LeaderboardButtonAction(run.game());
    EXPECT_EQ(run.NewCalls(), r.button);
    ServiceRun again(tmp.Dir(), r.os, r.config, false, r.loggedIn);
    LeaderboardServiceButtonAction(again.game());
    EXPECT_EQ(again.NewCalls(), r.serviceButton);
  }
}

TEST(Leaderboards, EveryCallAndAnswerLeavesATraceLine) {
  test::TempDir tmp;
  ServiceRun run(tmp.Dir(), OsKind::Android, "Default", false, false);
  test::TraceLog trace(run.game());
  run.FinishGame(20000);
  run.Frame();
  run.run.game.platform.services.settings.gameServicePostsFail = true;
  GamePostAScoreLater(run.game());
  run.Frame();
  run.run.game.platform.services.settings.gameServicePostsFail = false;
  GamePostAScoreLater(run.game());
  run.Frame();
  LeaderboardServiceButtonAction(run.game());
  const std::vector<std::string> lines = trace.Events("leaderboard");
  const std::string board = "\"board\":\"" + kPlay + "\"";
  const std::vector<std::string> expected = {
      "\"call\":\"login\"}",
      "\"call\":\"post\"," + board + ",\"score\":20000",
      "\"call\":\"post_failed\"," + board + ",\"score\":20000",
      "\"call\":\"post\"," + board + ",\"score\":20000",
      "\"call\":\"posted\"," + board + ",\"score\":20000",
      "\"call\":\"show\"," + board,
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
}

}  // namespace
}  // namespace nubo

namespace nubo {
namespace {

// A finished game that earns no place leaves the high-score screen in the frame it opens and
// enters the menu: the direct post, the screen's exit and the menu's entry would each post the
// same score. One post goes while its answer is awaited; the pending copy goes afterwards.
TEST(Leaderboards, AScoreAwaitingItsAnswerIsNotPostedAgain) {
  test::TempDir tmp;
  ServiceRun run(tmp.Dir(), OsKind::Android, "Default", false, true);
  run.FinishGame(20000);
  GamePostAScoreLater(run.game());  // the high-score screen's exit
  GamePostAScoreLater(run.game());  // the menu's entry
  EXPECT_EQ(run.NewCalls(), Calls{PostOf(kPlay, 20000)});
  run.Frame();
  EXPECT_EQ(run.g().g_ScoreToBeSent, 20000) << "the direct post does not clear the pending score";
  GamePostAScoreLater(run.game());
  GamePostAScoreLater(run.game());
  EXPECT_EQ(run.NewCalls(), Calls{PostOf(kPlay, 20000)}) << "the pending copy, once";
  run.Frame();
  EXPECT_EQ(run.g().g_ScoreToBeSent, 0);
}

}  // namespace
}  // namespace nubo
