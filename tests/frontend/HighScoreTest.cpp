// The high-score screen: the name entry, where the score lands, what is saved, the way back to
// the menu, and the screen skipped for a score that earns no place.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "TraceLog.h"
#include "frontend/HighScore.h"
#include "platform/HeadlessPlatform.h"
#include "text/Messages.h"

namespace nubo {
namespace {

// The high-score screen opened after a game that scored `score` and earned a place.
void HighScoreAfter(test::WholeGame& game, long long score) {
  // The scene is opened twice. The first opening starts the game; the globals are set after that,
  // and the second opening reads them.
  test::OpenScene(game, SCENE_HighScore);
  // 1 asks for the name entry. Entering the name sets it back to 0, and 2 stands for a score
  // without a place.
  game->g.g_HighScoreShowInsert = 1;
  game->g.g_LatestScore = score;
  game->GotoScene(SCENE_HighScore);
  game.Frames(1);
}

// Text, key and release each get their own frame. Typed text replaces the proposed name as a
// whole, so "Lia" does not become "NoneLia"; with empty text no text event is sent and the
// proposal stays as it is.
void Answer(test::WholeGame& game, const std::string& typed, Key key = Key::Return) {
  if (!typed.empty()) game.Frames(1, {test::TextTyped(typed)});
  game.Frames(1, {test::KeyDown(key)});
  game.Frames(1, {test::KeyUp(key)});
}

TEST(HighScoreTest, AScoreBetweenTheFifthAndSixthRowsEntersAsRowFiveOfAFreshTable) {
  test::WholeGame game;
  test::TraceLog trace(*game);
  HighScoreAfter(game, 55000);
  TextDialog& dialog = game->services().dialog;
  ASSERT_TRUE(dialog.IsOpen());
  EXPECT_EQ(dialog.Prompt(), "Enter your name.");
  EXPECT_EQ(dialog.Text(), "None") << "a first start proposes None";
  Answer(game, "Lia");

  const auto& table = game->g.g_HighScoreTable;
  // Rows count from 0. 55000 is below the 60000 in row 4 and above the 50000 that was in row 5, so
  // it takes row 5 and everything from there moves down one. The trace counts places from 1 and
  // therefore reports 6.
  EXPECT_EQ(table[4].score, "60000");
  EXPECT_EQ(table[5].name, "Lia");
  EXPECT_EQ(table[5].score, "55000");
  EXPECT_EQ(table[6].score, "50000");
  EXPECT_EQ(table[9].score, "20000") << "10000 is pushed out";
  EXPECT_EQ(game->g.g_HighScoreShowInsert, 0);
  EXPECT_EQ(game->g.g_DefaultHSName, "Lia");
  const auto lines = trace.Events("name_entered");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"name\":\"Lia\",\"score\":55000,\"place\":6"), std::string::npos)
      << lines[0];
}

TEST(HighScoreTest, ANameInAnyScriptIsShownAtItsPlaceAndSaved) {
  test::TempDir dir;
  const std::string name = "\xd0\x96\xd0\xb0\xd0\xbd\xd0\xbd\xd0\xb0 \xe6\x9d\xb1";  // Жанна 東
  {
    // The block ends the first game before the second starts, so the name can only reach the
    // second through the storage directory.
    test::WholeGame game;
    // Set before HighScoreAfter, which starts the game; saved data has to come from this directory
    // from the beginning.
    game.platform.system.SetStorageDir(dir.Dir());
    HighScoreAfter(game, 95000);
    Answer(game, name);
    EXPECT_EQ(game->g.g_HighScoreTable[1].name, name);
  }
  test::WholeGame again;
  again.platform.system.SetStorageDir(dir.Dir());
  test::OpenScene(again, SCENE_HighScore);
  EXPECT_EQ(again->g.g_HighScoreTable[1].name, name);
  EXPECT_EQ(again->g.g_HighScoreTable[1].score, "95000");
  EXPECT_EQ(again->g.g_DefaultHSName, name) << "and proposed next time";
}

TEST(HighScoreTest, WhatTheEntryGivesAsTheName) {
  struct Case {
    const char* typed;
    Key key;
    const char* name;
  } cases[] = {
      {"Rita", Key::Escape, "ZKW"},  // cancelled
      {"", Key::Return, "ZKW"},      // confirmed empty (Backspace clears the proposal)
      // Twenty letters of two bytes each: the first sixteen letters, not bytes.
      {"\xc3\x80\xc3\x89\xc3\x8e\xc3\x95\xc3\x9c\xc3\xa0\xc3\xa9\xc3\xae\xc3\xb5\xc3\xbc"
       "\xc3\x87\xc3\xa7\xc3\x91\xc3\xb1\xc3\x9f\xc3\xb8\xc3\xa5\xc3\xa6\xc5\x93\xc5\x81",
       Key::Return,
       "\xc3\x80\xc3\x89\xc3\x8e\xc3\x95\xc3\x9c\xc3\xa0\xc3\xa9\xc3\xae\xc3\xb5\xc3\xbc"
       "\xc3\x87\xc3\xa7\xc3\x91\xc3\xb1\xc3\x9f\xc3\xb8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WholeGame game;
    HighScoreAfter(game, 70000);
    // Clears the proposed name in one press, which the empty case needs: otherwise Return would
    // confirm the proposal.
    game.Frames(1, {test::KeyDown(Key::Backspace)});
    game.Frames(1, {test::KeyUp(Key::Backspace)});
    Answer(game, c.typed, c.key);
    // The long name keeps 32 of its 40 bytes, that is sixteen letters. A cut after sixteen bytes
    // would leave only eight.
    EXPECT_EQ(game->g.g_HighScoreTable[3].name, c.name);
    EXPECT_EQ(game->g.g_HighScoreTable[3].score, "70000") << "the score enters all the same";
    EXPECT_EQ(game->g.g_DefaultHSName, c.name);
  }
}

TEST(HighScoreTest, ItalianPlayersAreAskedInItalian) {
  test::WholeGame game;
  test::OpenScene(game, SCENE_HighScore);
  // Set between the two openings, because the prompt's language is settled when the entry opens.
  game->g.g_LanguageSelected = 1;
  game->g.g_HighScoreShowInsert = 1;
  game->GotoScene(SCENE_HighScore);
  game.Frames(1);
  EXPECT_EQ(game->services().dialog.Prompt(), "Immetti il tuo nome.");
}

TEST(HighScoreTest, KeysTypedIntoTheNameReachNothingElse) {
  test::WholeGame game;
  HighScoreAfter(game, 70000);
  // A key, a letter and a touch in one frame while the entry is open: the dialog takes the letter,
  // and the game's input sees neither the key nor the touch.
  game.Frames(1, {test::KeyDown(Key::R), test::TextTyped("R"), test::PointerDown(320, 480)});
  EXPECT_FALSE(game->input().KeyPressed(Key::R));
  EXPECT_FALSE(game->input().PointerHeld());
  game.Frames(1, {test::KeyDown(Key::Return)});
  // The entry closes in this very frame, yet the key stays hidden from the game. Otherwise
  // confirming a name could also trigger something on the screen behind it.
  EXPECT_FALSE(game->input().KeyPressed(Key::Return)) << "nor does the key that confirms";
  EXPECT_EQ(game->g.g_HighScoreTable[3].name, "R");
}

TEST(HighScoreTest, LeavingTheScreenClosesAnEntryStillOpen) {
  test::WholeGame game;
  HighScoreAfter(game, 70000);
  ASSERT_TRUE(game->services().dialog.IsOpen());
  game->GotoScene(SCENE_MainMenu);
  game.Frames(1);
  EXPECT_FALSE(game->services().dialog.IsOpen());
  game.Frames(1, {test::KeyDown(Key::Return)});
  // Had the entry still taken the key, 70000 would have gone into row 3 and pushed 60000 from row
  // 4 to row 5.
  EXPECT_EQ(game->g.g_HighScoreTable[4].score, "60000") << "nothing was entered";
  EXPECT_TRUE(game->input().KeyPressed(Key::Return)) << "the keys are the game's again";
}

TEST(HighScoreTest, AScoreWithoutAPlaceLeavesForTheMenuAtOnceWithoutAFade) {
  test::WholeGame game;
  test::OpenScene(game, SCENE_HighScore);
  game->g.g_HighScoreShowInsert = 2;
  game->g.g_LatestScore = 10;
  // A copy, taken before the screen opens, to compare the names with afterwards.
  const auto before = game->g.g_HighScoreTable;
  game->GotoScene(SCENE_HighScore);
  game.Frames(1);
  ASSERT_EQ(game->Scene(), SCENE_HighScore);
  EXPECT_FALSE(game->services().dialog.IsOpen());
  // The first frame enters the screen and the second is already in the menu, which leaves no room
  // for a fade.
  game.Frames(1);
  EXPECT_EQ(game->Scene(), SCENE_MainMenu) << "left in its first frame";
  for (int i = 0; i < 10; ++i) EXPECT_EQ(game->g.g_HighScoreTable[i].name, before[i].name);
}

TEST(HighScoreTest, TheTableReturnsToTheMenuAfterTwentySecondsOrOnATap) {
  // Opened from the menu: the table at once.
  test::WholeGame game;
  test::OpenScene(game, SCENE_HighScore);
  // Twenty seconds at 60 frames each are 1200 frames. 1199 must not be enough, and the two frames
  // after them go past the limit.
  game.Frames(20 * 60 - 1);
  EXPECT_FALSE(game->world.Exists<FadeOut>()) << "not before twenty seconds";
  game.Frames(2);
  EXPECT_EQ(game->world.Count<FadeOut>(), 1);
  EXPECT_EQ(game->g.g_FadeNextRoom, SCENE_MainMenu);

  // After a name: twenty seconds from the entry, and a tap leaves at once.
  test::WholeGame named;
  HighScoreAfter(named, 70000);
  // Ten seconds with the entry open. If they counted towards the wait, it would run out long
  // before the next check.
  named.Frames(600);
  Answer(named, "Io");
  // Together with the three frames of Answer this makes 1199, just under the 1200 of the wait.
  named.Frames(20 * 60 - 4);
  EXPECT_FALSE(named->world.Exists<FadeOut>()) << "the wait starts with the table";
  named.Frames(1, {test::PointerDown(320, 480)});
  EXPECT_EQ(named->world.Count<FadeOut>(), 1);
  EXPECT_EQ(named->world.Find<HighScore>()->one_time, 1);
  named.Frames(40);
  EXPECT_EQ(named->Scene(), SCENE_MainMenu);
}

TEST(HighScoreTest, TheRowsFadeInFromTheBottomOnceTheTableIsShown) {
  test::WholeGame game;
  HighScoreAfter(game, 70000);
  // A long wait with the entry open, so that a fade of the rows starting too early would show.
  game.Frames(200);
  HighScore* screen = game->world.Find<HighScore>();
  for (const auto& row : screen->alpha)
    EXPECT_EQ(row.opacity, 0) << "not while the name is awaited";
  Answer(game, "Io");
  game.Frames(12 + 25);
  EXPECT_GT(screen->alpha[9].opacity, 0.4);
  // Another way to say that row 8 is no more opaque than row 9: the lower row leads.
  EXPECT_EQ(screen->alpha[8].opacity, std::min(screen->alpha[8].opacity, screen->alpha[9].opacity));
  EXPECT_EQ(screen->alpha[0].opacity, 0);
  // Long enough for the top row, which starts last, to finish as well.
  game.Frames(120 + 50);
  for (const auto& row : screen->alpha) EXPECT_DOUBLE_EQ(row.opacity, 1);
}

}  // namespace
}  // namespace nubo
