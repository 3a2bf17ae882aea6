// A save that cannot be made is told to the player on the game-over and high-score screens, once
// per cause, and play goes on; the next save that can be made writes what was pending.
#include "frontend/SaveNotice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ScreenFixture.h"
#include "TraceLog.h"
#include "persistence/SaveFile.h"
#include "platform/HeadlessPlatform.h"

namespace nubo {
namespace {

namespace fs = std::filesystem;

void Answer(test::WholeGame& game, const std::string& typed) {
  game.Frames(1, {test::TextTyped(typed)});
  game.Frames(1, {test::KeyDown(Key::Return)});
  game.Frames(1, {test::KeyUp(Key::Return)});
}

TEST(SaveNoticeTest, AHighScoreThatCannotBeSavedIsToldOnScreenAndWrittenByTheNextSave) {
  test::TempDir tmp;
  const std::string dir = tmp.File("save");
  test::WholeGame game(true);
  game.platform.system.SetStorageDir(dir);
  test::TraceLog trace(*game);
  test::OpenScene(game, SCENE_MainMenu);
  game.Frames(2);
  ASSERT_TRUE(fs::exists(dir + "/NuboSave.ini"));
  // The folder goes while the game runs: a file stands in its place.
  fs::remove_all(dir);
  tmp.Write("save", "a file where the folder was");

  ::testing::internal::CaptureStderr();
  game->g.g_HighScoreShowInsert = 1;
  game->g.g_LatestScore = 95000;
  game->GotoScene(SCENE_HighScore);
  game.Frames(1);
  EXPECT_EQ(game->world.Count<SaveNotice>(), 0) << "nothing has failed yet";
  Answer(game, "Lia");
  game.Frames(5);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line for the whole run: " << err;
  EXPECT_EQ(game->g.g_HighScoreTable[1].name, "Lia") << "play goes on with the table in memory";
  ASSERT_EQ(game->world.Count<SaveNotice>(), 1) << "told as the table is shown";
  const SaveNotice* notice = game->world.Find<SaveNotice>();
  EXPECT_FALSE(notice->noFolder);
  EXPECT_EQ(notice->where, (std::filesystem::path(dir) / "NuboSave.ini").string())
      << "where the game tried to write";
  EXPECT_EQ(trace.Events("save_notice").size(), 1u);

  // The same cause again is not told again.
  EXPECT_FALSE(SaveOptions(*game));
  EXPECT_FALSE(ShowSaveTrouble(*game));

  // The folder becomes usable: the next save, whatever it is for, writes the table too.
  fs::remove(tmp.File("save"));
  game->g.g_MusicOnOff = 0;
  EXPECT_TRUE(SaveOptions(*game));
  EXPECT_FALSE(SavePending(*game));
  test::WholeGame next;
  next.platform.system.SetStorageDir(dir);
  test::OpenScene(next, SCENE_MainMenu);
  EXPECT_EQ(next->g.g_HighScoreTable[1].name, "Lia");
  EXPECT_EQ(next->g.g_HighScoreTable[1].score, "95000");
  EXPECT_EQ(next->g.g_DefaultHSName, "Lia");
  EXPECT_EQ(next->g.g_MusicOnOff, 0);
}

// No folder at all (HOME unset or empty): nothing is written anywhere, the game plays on, and
// the game-over screen says why in the player's language.
TEST(SaveNoticeTest, NoFolderIsToldOnTheGameOverScreenInEitherLanguage) {
  for (const char* lang : {"en", "it"}) {
    SCOPED_TRACE(lang);
    test::WholeGame game(true);
    game.platform.system.SetLanguage(lang);
    game.platform.system.RefuseStorage("HOME is empty");
    ::testing::internal::CaptureStderr();
    test::OpenScene(game, SCENE_GameOver);
    game.Frames(3);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("nubo: no folder to save in: HOME is empty"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    ASSERT_EQ(game->world.Count<SaveNotice>(), 1);
    EXPECT_TRUE(game->world.Find<SaveNotice>()->noFolder);
    EXPECT_EQ(game->world.Find<SaveNotice>()->where, "HOME is empty");
    EXPECT_TRUE(SavePending(*game)) << "the start-up's values wait for a folder";
    // The high-score screen after it does not say it a second time.
    game->GotoScene(SCENE_HighScore);
    game.Frames(2);
    EXPECT_EQ(game->world.Count<SaveNotice>(), 0);
  }
}

}  // namespace
}  // namespace nubo
