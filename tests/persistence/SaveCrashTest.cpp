// A save interrupted at any moment, the program killed outright, leaves the old file or the new
// one, each whole; a folder that refuses writes loses nothing already saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "SaveFixture.h"
#include "persistence/EncDecVIGE.h"
#include "persistence/SaveFile.h"

namespace nubo {
namespace {

// Every row of generation n: name "gen n", score n * 10 + row.
void FillGeneration(Globals& g, long n) {
  for (int row = 0; row < 10; ++row)
    g.g_HighScoreTable[row] = {"gen " + std::to_string(n), std::to_string(n * 10 + row)};
}

// The generation the file holds, or -1 when it is not one whole generation.
long GenerationOf(const std::string& path) {
  IniFile ini;
  if (!ini.Open(path) || !ini.Clean()) return -1;
  if (ini.ReadReal("check", "init", -1) != 1) return -1;
  const std::string name = ini.ReadString("hscore", "name10", "");
  if (name.rfind("gen ", 0) != 0) return -1;
  const long n = std::stol(name.substr(4));
  for (int row = 0; row < 10; ++row) {
    const std::string r = std::to_string(row), score = std::to_string(n * 10 + row);
    if (ini.ReadString("hscore", "name1" + r, "") != name ||
        ini.ReadString("hscore", "score1" + r, "") != score ||
        EncDecVIGE(ini.ReadString("hscore", "name0" + r, ""), CipherKey(), 0) != name ||
        EncDecVIGE(ini.ReadString("hscore", "score0" + r, ""), CipherKey(), 0) != score)
      return -1;
  }
  return n;
}

TEST(SaveCrash, AKilledSaveLeavesTheOldFileOrTheNewOneWhole) {
  test::TempDir tmp;
  test::SavedRun run(tmp.Dir());
  run.Start();
  FillGeneration(run.g(), 0);
  ASSERT_TRUE(SaveHighScore(*run.game));
  const std::string path = SaveFilePath(*run.game);
  ASSERT_EQ(GenerationOf(path), 0);

  std::mt19937 rng(2024);
  long last = 0;
  int interrupted = 0;
  for (int i = 0; i < 300; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves newer and newer generations until killed.
      for (long n = last + 1; n < last + 100000; ++n) {
        FillGeneration(run.g(), n);
        SaveHighScore(*run.game);
      }
      _exit(0);
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(rng));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) ++interrupted;

    const long now = GenerationOf(path);
    ASSERT_GE(now, last) << "round " << i << ": the file is whole and never older";
    last = now;
  }
  EXPECT_GT(interrupted, 250) << "the kills land while saving";
  EXPECT_GT(last, 0) << "the saves got through now and then";

  // The game reads what is left.
  test::SavedRun after(tmp.Dir());
  after.Start();
  EXPECT_EQ(after.g().g_HighScoreTable[9].name, "gen " + std::to_string(last));
}

// Every operation, and a first start, killed at random moments: each group of keys is always
// one whole generation, never older than before the kill, and never ahead of a group saved
// before it.
TEST(SaveCrash, KillsDuringEveryOperationAndFirstStartsLeaveAWholeFile) {
  test::TempDir tmp;
  const std::string path = tmp.File("NuboSave.ini");
  // The generation of each group the file holds: the options' name, the diamonds, the pending
  // score and the table (0 for start values); nothing when the file is not whole.
  struct Held {
    long options = 0, coins = 0, pending = 0, table = 0;
  };
  auto held = [&]() -> std::optional<Held> {
    IniFile ini;
    if (!ini.Open(path) || !ini.Clean() || ini.ReadReal("check", "init", -1) != 1)
      return std::nullopt;
    Held h;
    const std::string name = ini.ReadString("options", "defname", "");
    if (name.rfind("gen ", 0) == 0) h.options = std::stol(name.substr(4));
    auto count = [&](const char* key) {
      if (!ini.KeyExists("score", key)) return 0L;
      const long plain = static_cast<long>(ini.ReadReal("score", std::string(key) + "1", -1));
      const std::string enc = EncDecVIGE(ini.ReadString("score", key, ""), CipherKey(), 0);
      return enc == std::to_string(plain) ? plain : -1L;
    };
    h.coins = count("coins");
    h.pending = count("scoretbs");
    h.table = ini.ReadString("hscore", "name10", "") == "ZKW" ? 0 : GenerationOf(path);
    return h;
  };

  test::SavedRun run(tmp.Dir());
  run.Start();
  std::mt19937 rng(77);
  Held before;
  int kills = 0, firstStarts = 0, tablesSaved = 0;
  for (int i = 0; i < 300; ++i) {
    // Now and then the file is removed and the kill may land in the first start's writes; a
    // round whose first start was killed before writing starts first again.
    if (i % 10 == 0) std::filesystem::remove(path);
    const bool fresh = !std::filesystem::exists(path);
    if (fresh) {
      before = {};
      ++firstStarts;
    }
    // The child tells each operation it finished down a pipe: the kill comes after a random
    // number of them and a random moment more, however fast this machine saves.
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(done[0]);
      auto tell = [&] { (void)!write(done[1], "s", 1); };
      if (fresh) run.Start();
      tell();
      for (long n = before.options + 1;; ++n) {
        run.g().g_DefaultHSName = "gen " + std::to_string(n);
        run.g().g_TotalCoins = n;
        run.g().g_ScoreToBeSent = n;
        FillGeneration(run.g(), n);
        SaveOptions(*run.game);
        tell();
        SaveCoins(*run.game);
        tell();
        SaveScore(*run.game);
        tell();
        SaveHighScore(*run.game);
        tell();
      }
    }
    close(done[1]);
    // Up to two rounds of operations, the first start counted as one.
    for (int k = std::uniform_int_distribution<int>(0, 8)(rng); k > 0; --k) {
      char c;
      if (read(done[0], &c, 1) != 1) break;
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 2000)(rng));
    kill(child, SIGKILL);
    close(done[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) ++kills;

    SCOPED_TRACE("round " + std::to_string(i));
    const auto h = held();
    if (!h) {
      // Killed before the first start's file was there: no file, never half of one.
      ASSERT_TRUE(fresh) << "the file is whole";
      ASSERT_FALSE(std::filesystem::exists(path)) << "the file is whole";
      continue;
    }
    ASSERT_GE(h->coins, 0) << "the diamonds are whole";
    ASSERT_GE(h->pending, 0) << "the pending score is whole";
    ASSERT_GE(h->table, 0) << "the table is whole";
    EXPECT_GE(h->options, before.options) << "never older than before";
    EXPECT_GE(h->coins, before.coins);
    EXPECT_GE(h->pending, before.pending);
    EXPECT_GE(h->table, before.table);
    EXPECT_TRUE(h->options >= h->coins && h->coins >= h->pending && h->pending >= h->table)
        << h->options << " " << h->coins << " " << h->pending << " " << h->table;
    if (h->table > before.table) ++tablesSaved;
    before = *h;
  }
  EXPECT_EQ(kills, 300) << "every child was killed while saving";
  EXPECT_GT(tablesSaved, 30) << "the saves got through now and then";
  EXPECT_GE(firstStarts, 30);

  // Whatever a kill left beside the file, the next start reads the file quietly.
  test::SavedRun after(tmp.Dir());
  ::testing::internal::CaptureStderr();
  after.Start();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(after.g().g_DefaultHSName, "gen " + std::to_string(before.options));
  EXPECT_EQ(after.g().g_HighScoreTable[9].name,
            before.table ? "gen " + std::to_string(before.table) : "ZKW");
}

// A save folder that refuses writes: the disk full, the file not allowed to grow, the folder
// read-only. The save says so once, the old file stays whole and loads, the game keeps the new
// values, and once the fault passes the next save writes them.
class SaveFault : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = tmp.File("storage");
    std::filesystem::create_directories(dir);
    // A small memory disk where this machine lets us make one (an administrator's test run).
    mounted = mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0;
  }
  void TearDown() override {
    if (mounted) umount2(dir.c_str(), MNT_DETACH);
  }

  // Saves generation 1 whole, then tries generation 2 under the fault between `begin` and `end`.
  void Check(const std::function<void()>& begin, const std::function<void()>& end) {
    test::SavedRun run(dir);
    run.Start();
    run.g().g_DefaultHSName = "gen 1";
    FillGeneration(run.g(), 1);
    ASSERT_TRUE(SaveOptions(*run.game));
    ASSERT_TRUE(SaveHighScore(*run.game));
    const std::string path = SaveFilePath(*run.game);
    const std::string old = test::ReadFile(path);

    begin();
    run.g().g_DefaultHSName = "gen 2";
    FillGeneration(run.g(), 2);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveOptions(*run.game));
    EXPECT_FALSE(SaveHighScore(*run.game));
    EXPECT_FALSE(SaveOptions(*run.game));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("nubo: cannot write the save file " + path + " (", 0), 0u) << err;
    EXPECT_EQ(test::ReadFile(path), old) << "the last save stays as it was";
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "no half-written copy is left";
    {
      test::SavedRun reader(dir);
      reader.Start();
      EXPECT_EQ(reader.g().g_DefaultHSName, "gen 1");
      EXPECT_EQ(reader.g().g_HighScoreTable[0].name, "gen 1");
    }
    EXPECT_EQ(run.g().g_HighScoreTable[0].name, "gen 2") << "the game plays on with its values";
    end();

    EXPECT_TRUE(SaveOptions(*run.game));
    EXPECT_TRUE(SaveHighScore(*run.game));
    EXPECT_EQ(GenerationOf(path), 2);
    EXPECT_EQ(test::SavedText(path, "options", "defname"), "gen 2");
  }

  test::TempDir tmp;
  std::string dir;
  bool mounted = false;
};

TEST_F(SaveFault, AFullDisk) {
  if (!mounted) GTEST_SKIP() << "a full disk needs a small file system of its own: run as root";
  const std::string filler = dir + "/filler";
  Check(
      [&] {
        std::FILE* f = std::fopen(filler.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && !std::fflush(f)) {
        }
        std::fclose(f);
      },
      [&] { std::filesystem::remove(filler); });
}

TEST_F(SaveFault, AFileThatMayNotGrow) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // Past the limit a write fails instead of ending the program.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  Check(
      [&] {
        rlimit small = before;
        small.rlim_cur = 256;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
      },
      [&] { setrlimit(RLIMIT_FSIZE, &before); });
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, oldHandler);
}

TEST_F(SaveFault, AReadOnlyFolder) {
  if (geteuid() != 0) {
    Check(
        [&] {
          std::filesystem::permissions(dir, std::filesystem::perms::owner_write,
                                       std::filesystem::perm_options::remove);
        },
        [&] {
          std::filesystem::permissions(dir, std::filesystem::perms::owner_write,
                                       std::filesystem::perm_options::add);
        });
    return;
  }
  // The administrator writes through mode bits; a read-only file system stops even them.
  if (!mounted) GTEST_SKIP() << "as root, a read-only folder needs a file system to remount";
  auto remount = [&](unsigned long flags) {
    ASSERT_EQ(mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | flags, "size=256k"), 0);
  };
  Check([&] { remount(MS_RDONLY); }, [&] { remount(0); });
}

}  // namespace
}  // namespace nubo
