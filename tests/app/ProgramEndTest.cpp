// The end of a headless run that would never end by itself. SIGTERM, SIGINT and SIGHUP each end
// it as a window close does, on the frame after the signal, with the close in its recording, its
// trace whole to the last line, its report written and the exit status of a window close; and
// at that end a save that could not be made during the run is made.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRun.h"
#include "platform/HeadlessPlatform.h"

namespace nubo {
namespace {

namespace fs = std::filesystem;

// No --frames: nothing but a signal ends these runs.
std::vector<std::string> EndlessRun(const test::TempDir& tmp) {
  return {"--headless",        "--seed",           "5",
          "--save-dir",        tmp.File("save"),   "--trace",
          tmp.File("t.jsonl"), "--report",         tmp.File("r.json"),
          "--record",          tmp.File("rec.txt")};
}

// Waits, a minute at most, for the running program to show it has started its game: its
// handlers are in place long before.
void WaitUntil(const std::function<bool()>& started) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!started() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

std::string LastLine(const std::string& text) {
  return text.substr(text.size() < 2 ? 0 : text.rfind('\n', text.size() - 2) + 1);
}

struct EndSignal {
  int number;
  const char* name;
};

void PrintTo(const EndSignal& s, std::ostream* os) {
  *os << s.name;
}

class EndSignalTest : public ::testing::TestWithParam<EndSignal> {};

TEST_P(EndSignalTest, EndsAnEndlessHeadlessRunAsAWindowCloseWithEveryFileWhole) {
  test::TempDir tmp;
  const pid_t child = test::StartNubo(EndlessRun(tmp), tmp.File("stderr.txt"));
  ASSERT_GT(child, 0);
  // A first start makes the save file as the game starts.
  WaitUntil([&] { return fs::exists(tmp.File("save/NuboSave.ini")); });
  ASSERT_EQ(kill(child, GetParam().number), 0);
  const test::Ended end = test::WaitForChild(child, 60);

  const std::string err = test::Slurp(tmp.File("stderr.txt"));
  ASSERT_FALSE(end.hung) << "still running a minute after the signal";
  ASSERT_TRUE(end.exited) << "ended by signal " << end.signal << "\n" << err;
  EXPECT_EQ(end.code, 0) << err;
  EXPECT_EQ(err, "");
  // The close is recorded as a window's is, so that a replay ends on the same frame; that frame
  // never ran.
  const std::string rec = test::Slurp(tmp.File("rec.txt"));
  std::istringstream close(LastLine(rec));
  long frame = -1;
  std::string word, rest;
  close >> frame >> word;
  ASSERT_EQ(word, "quit") << LastLine(rec);
  EXPECT_FALSE(close >> rest) << LastLine(rec);
  const std::string report = test::Slurp(tmp.File("r.json"));
  EXPECT_EQ(report.rfind("{\"frames\":" + std::to_string(frame) + ",", 0), 0u) << report;
  EXPECT_EQ(report.substr(report.size() - 2), "}\n") << report;
  const std::string trace = test::Slurp(tmp.File("t.jsonl"));
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace.substr(trace.size() - 2), "}\n") << "the trace's last line is cut";
  EXPECT_EQ(LastLine(trace).rfind("{\"frame\":", 0), 0u) << LastLine(trace);
}

std::string SignalName(const ::testing::TestParamInfo<EndSignal>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Program, EndSignalTest,
                         ::testing::Values(EndSignal{SIGTERM, "SIGTERM"},
                                           EndSignal{SIGINT, "SIGINT"},
                                           EndSignal{SIGHUP, "SIGHUP"}),
                         SignalName);

TEST(ProgramEnd, ASaveThatCouldNotBeMadeDuringTheRunIsMadeAtItsEnd) {
  test::TempDir tmp;
  // A file where the save folder should be: no save of the run can be made.
  tmp.Write("save", "");
  const pid_t child = test::StartNubo(EndlessRun(tmp), tmp.File("stderr.txt"));
  ASSERT_GT(child, 0);
  WaitUntil([&] { return !test::Slurp(tmp.File("stderr.txt")).empty(); });
  // The folder is there by the end.
  fs::remove(tmp.File("save"));
  fs::create_directory(tmp.File("save"));
  ASSERT_EQ(kill(child, SIGTERM), 0);
  const test::Ended end = test::WaitForChild(child, 60);

  const std::string err = test::Slurp(tmp.File("stderr.txt"));
  ASSERT_TRUE(end.exited && !end.hung) << err;
  EXPECT_EQ(end.code, 0) << err;
  EXPECT_NE(err.find("cannot write the save file"), std::string::npos) << err;
  const std::string trace = test::Slurp(tmp.File("t.jsonl"));
  EXPECT_NE(LastLine(trace).find("\"event\":\"save\",\"op\":\"SaveBeforeEnd\",\"written\":1}"),
            std::string::npos)
      << LastLine(trace);
  const std::string saved = test::Slurp(tmp.File("save/NuboSave.ini"));
  EXPECT_NE(saved.find("init=1\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("name19=\"ZKW\"\n"), std::string::npos) << "the table is in it too";
}

}  // namespace
}  // namespace nubo
