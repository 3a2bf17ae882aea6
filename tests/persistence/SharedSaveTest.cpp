// Games sharing one save folder (the game started twice), and save folders with hostile things
// in them: every row either game entered stays, and no file there can hang a start, be written
// through or cost more than a save file may.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "SaveFixture.h"
#include "TraceLog.h"

namespace nubo {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::EnterScore;
using test::SavedRun;
using test::TableRows;

std::vector<std::string> FileRows(const std::string& dir) {
  SavedRun reader(dir);
  reader.Start();
  return TableRows(reader.g().g_HighScoreTable);
}

TEST(SharedSave, TwoGamesOnOneFolderKeepEveryRowEitherEntered) {
  test::TempDir tmp;
  SavedRun a(tmp.Dir()), b(tmp.Dir());
  a.Start();
  b.Start();
  test::TraceLog traceB(*b.game);
  ASSERT_TRUE(EnterScore(a, "Ann", 95000));
  ASSERT_TRUE(EnterScore(b, "Bob", 85000));
  const std::vector<std::string> both = {"ZKW 100000", "Ann 95000", "ZKW 90000", "Bob 85000",
                                         "ZKW 80000",  "ZKW 70000", "ZKW 60000", "ZKW 50000",
                                         "ZKW 40000",  "ZKW 30000"};
  EXPECT_EQ(FileRows(tmp.Dir()), both) << "the default rows both games hold count once";
  EXPECT_EQ(TableRows(b.g().g_HighScoreTable), both) << "the game that merged shows the merge";
  const auto merged = traceB.Events("save_merged");
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_NE(merged[0].find("\"op\":\"SaveHighScore\",\"rows\":1"), std::string::npos) << merged[0];

  // The options are those of the game that saves them; a save of options leaves the table.
  a.g().g_MusicOnOff = 0;
  ASSERT_TRUE(SaveOptions(*a.game));
  EXPECT_EQ(FileRows(tmp.Dir()), both);
  EXPECT_EQ(test::SavedText(tmp.File("NuboSave.ini"), "options", "music"), "0");
  ASSERT_TRUE(EnterScore(a, "Cy", 75000));
  EXPECT_EQ(
      TableRows(a.g().g_HighScoreTable),
      (std::vector<std::string>{"ZKW 100000", "Ann 95000", "ZKW 90000", "Bob 85000", "ZKW 80000",
                                "Cy 75000", "ZKW 70000", "ZKW 60000", "ZKW 50000", "ZKW 40000"}));
  EXPECT_EQ(FileRows(tmp.Dir()), TableRows(a.g().g_HighScoreTable));
  b.g().g_MusicOnOff = 1;
  ASSERT_TRUE(SaveOptions(*b.game));
  EXPECT_EQ(test::SavedText(tmp.File("NuboSave.ini"), "options", "music"), "1");
  EXPECT_EQ(FileRows(tmp.Dir()), TableRows(a.g().g_HighScoreTable));
}

// Rows are told apart by name and score alone: a row both games entered is one row, but a game
// that entered the same row twice keeps both, and rows a game let go stay gone.
TEST(SharedSave, ARowIsCountedOnceAndWhatAGamePushedOutStaysOut) {
  test::TempDir tmp;
  SavedRun a(tmp.Dir()), b(tmp.Dir());
  a.Start();
  b.Start();
  ASSERT_TRUE(EnterScore(a, "Di", 65000));
  ASSERT_TRUE(EnterScore(a, "Di", 65000));
  ASSERT_TRUE(EnterScore(b, "Di", 65000));
  const std::vector<std::string> rows = FileRows(tmp.Dir());
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "Di 65000"), 2) << ::testing::PrintToString(rows);
  EXPECT_EQ(rows.back(), "ZKW 30000") << "20000 and 10000 are out";
  // A table a game replaced whole (a test, an editor of ours) is not brought back.
  for (int r = 0; r < 10; ++r) a.g().g_HighScoreTable[r] = {"New", std::to_string(10 - r)};
  ASSERT_TRUE(SaveHighScore(*a.game));
  EXPECT_EQ(FileRows(tmp.Dir()).front(), "New 10");
}

TEST(SharedSave, TheHighScoreScreenMarksTheRowItEnteredWhereTheMergeLeftIt) {
  test::TempDir tmp;
  SavedRun other(tmp.Dir());
  other.Start();
  test::WholeGame game;
  game.platform.system.SetStorageDir(tmp.Dir());
  test::TraceLog trace(*game);
  game->Start();
  // Another game enters a better score while this one is being played.
  ASSERT_TRUE(EnterScore(other, "Eve", 99000));
  game->g.g_HighScoreShowInsert = 1;
  game->g.g_LatestScore = 55000;
  game->GotoScene(SCENE_HighScore);
  game.Frames(2);
  ASSERT_TRUE(game->services().dialog.IsOpen());
  InputEvent typed;
  typed.type = InputEvent::Type::Text;
  typed.text = "Lia";
  game.Frames(1, {typed});
  game.Frames(1, test::KeyTap(Key::Return));
  const auto& table = game->g.g_HighScoreTable;
  EXPECT_EQ(table[1].name, "Eve");
  EXPECT_EQ(table[6].name, "Lia");
  const auto entered = trace.Events("name_entered");
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_NE(entered[0].find("\"place\":7"), std::string::npos) << entered[0];
}

// Duplicates are no file the game writes: kept as they were and said, the last value standing.
TEST(SharedSave, AKeyOrSectionGivenTwiceIsDamage) {
  const std::string head = "[check]\ninit=1\n[hscore]\nname10=\"Ann\"\nscore10=\"5\"\n";
  const struct {
    const char* what;
    std::string text;
    const char* row0;
  } cases[] = {
      {"a key", head + "score10=\"7\"\n", "Ann 7"},
      {"a section", head + "[options]\nmusic=0\n[hscore]\nname10=\"Bo\"\n", "Bo 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir tmp;
    const std::string path = tmp.File("NuboSave.ini");
    test::WriteFile(path, c.text);
    SavedRun run(tmp.Dir());
    ::testing::internal::CaptureStderr();
    run.Start();
    ASSERT_TRUE(SaveHighScore(*run.game));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("a key or section given twice"), std::string::npos) << err;
    EXPECT_EQ(test::ReadFile(path + ".kept-1"), c.text);
    EXPECT_EQ(TableRows(run.g().g_HighScoreTable)[0], c.row0);
    IniFile written;
    ASSERT_TRUE(written.Open(path));
    EXPECT_FALSE(written.Duplicated());
  }
}

// Whatever did not read stays in the kept copy: the live file is text and reads whole.
TEST(SharedSave, TheLiveFileHoldsOnlyWhatReads) {
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("[check]\ninit=1\n[options]\nmusic=0\n")) {
    utf16 += c;
    utf16 += '\0';
  }
  std::string junk = "[check]\ninit=1\n";
  for (int i = 0; i < 4000; ++i) junk += static_cast<char>((i * 7919) & 0xFF);
  for (const std::string& text : {utf16, junk, "[check]\ninit=1\nk\x80=\xC0\n"s}) {
    test::TempDir tmp;
    const std::string path = tmp.File("NuboSave.ini");
    test::WriteFile(path, text);
    SavedRun run(tmp.Dir());
    ::testing::internal::CaptureStderr();
    run.Start();
    ASSERT_TRUE(SaveOptions(*run.game));
    ::testing::internal::GetCapturedStderr();
    const std::string live = test::ReadFile(path);
    EXPECT_TRUE(test::IsUtf8(live)) << live;
    IniFile ini;
    ASSERT_TRUE(ini.Open(path));
    EXPECT_TRUE(ini.Clean()) << live;
    EXPECT_EQ(test::ReadFile(path + ".kept-1"), text);
  }
}

#if !defined(_WIN32)

// A fifo would hold the start in open() for ever: it is named, moved aside like any file that
// cannot be read, and a new file takes its place.
TEST(SharedSave, AFifoForASaveFileIsMovedAsideUnread) {
  test::TempDir tmp;
  const std::string path = tmp.File("NuboSave.ini");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  SavedRun run(tmp.Dir());
  const std::string err = test::StartCapturingStderr(run);
  EXPECT_NE(err.find("a fifo, not a file"), std::string::npos) << err;
  EXPECT_TRUE(fs::is_fifo(path + ".kept-1"));
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(test::SavedText(path, "check", "init"), "1");
}

// The last kept copy is compared with a damaged file before another is made: by its size first,
// so a huge copy or a device link is never read.
TEST(SharedSave, AKeptCopyIsNeverReadPastTheSaveFilesCap) {
  for (const char* what : {"device", "huge"}) {
    SCOPED_TRACE(what);
    test::TempDir tmp;
    const std::string path = tmp.File("NuboSave.ini");
    const std::string kept = path + ".kept-1";
    if (std::string(what) == "device") {
      fs::create_symlink("/dev/zero", kept);
    } else {
      const int fd = open(kept.c_str(), O_WRONLY | O_CREAT, 0600);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(ftruncate(fd, off_t{2} << 30), 0);  // sparse: no disk is spent on it
      close(fd);
    }
    const std::string damaged = "[check]\ninit=1\ngarbage\n";
    test::WriteFile(path, damaged);
    SavedRun run(tmp.Dir());
    const std::string err = test::StartCapturingStderr(run);
    EXPECT_NE(err.find("kept as " + path + ".kept-2"), std::string::npos) << err;
    EXPECT_EQ(test::ReadFile(path + ".kept-2"), damaged);
  }
}

// Whatever stands under a temporary file's name (a link planted to a file outside the folder,
// a file a killed game left) is taken away unread, never written through.
TEST(SharedSave, LeftoverOrPlantedTemporariesAreNeverWrittenThrough) {
  test::TempDir tmp;
  const std::string path = tmp.File("NuboSave.ini");
  const std::string outside = tmp.File("outside.txt");
  test::WriteFile(outside, "someone else's file\n");
  fs::create_symlink(outside, path + ".tmp");
  fs::create_symlink(outside, IniFile::TemporaryPath(path));
  test::WriteFile(path + ".tmp-1", "left by a killed game");
  SavedRun run(tmp.Dir());
  run.Start();
  ASSERT_TRUE(SaveOptions(*run.game));
  EXPECT_EQ(test::ReadFile(outside), "someone else's file\n");
  for (const std::string& gone : {path + ".tmp", path + ".tmp-1", IniFile::TemporaryPath(path)})
    EXPECT_FALSE(fs::exists(fs::symlink_status(gone))) << gone;
  EXPECT_EQ(test::SavedText(path, "check", "init"), "1");
}

// Games started at once on one fresh folder, each entering scores at its own moments: every
// score that earns a place is in the file, each row once, and no game says it could not save.
TEST(SharedSave, GamesSavingAtOnceOnOneFolderLoseNoRow) {
  constexpr int kRounds = 40, kGames = 4, kEach = 2;
  // Game g's nth score: all different, all good enough for a place.
  auto name = [](int game) { return std::string(1, 'g').append(std::to_string(game)); };
  auto score = [](int game, int n) { return 95000 - 1000 * (game * kEach + n); };
  int lost = 0;
  for (int round = 0; round < kRounds; ++round) {
    test::TempDir tmp;
    std::vector<pid_t> children;
    for (int game = 0; game < kGames; ++game) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        const std::string err = tmp.File("err" + std::to_string(game));
        const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        SavedRun run(tmp.Dir());
        run.Start();
        bool ok = true;
        for (int n = 0; n < kEach; ++n) {
          // Offsets that differ from game to game and round to round, from none to 2 ms.
          usleep(static_cast<useconds_t>((round * 37 + game * 11 + n * 5) % 21 * 100));
          ok &= EnterScore(run, name(game), score(game, n));
        }
        _exit(ok ? 0 : 1);
      }
      children.push_back(child);
    }
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    for (int game = 0; game < kGames; ++game)
      EXPECT_EQ(test::ReadFile(tmp.File("err" + std::to_string(game))), "") << "round " << round;
    const std::vector<std::string> rows = FileRows(tmp.Dir());
    for (int game = 0; game < kGames; ++game)
      for (int n = 0; n < kEach; ++n)
        lost += std::count(rows.begin(), rows.end(),
                           name(game).append(" ").append(std::to_string(score(game, n)))) != 1;
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "ZKW 100000"), 1) << "round " << round;
  }
  EXPECT_EQ(lost, 0) << "scores lost of " << kRounds * kGames * kEach;
}

#endif

}  // namespace
}  // namespace nubo
