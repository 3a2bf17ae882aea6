// A save interrupted at any moment, the program killed outright, leaves the old file or the new
// one, each whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
}  // namespace nubo
