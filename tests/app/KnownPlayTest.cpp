// How the game plays, pinned: fixed seeds and fixed input give traces whose hashes are written
// here. Any change to play, however small, fails this test; a change meant to alter play puts
// the new hashes here in the same commit, and its message says why the game plays differently.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "ProgramRun.h"

namespace nubo {
namespace {

namespace fs = std::filesystem;

std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string Hex(std::uint64_t v) {
  char buf[19];
  std::snprintf(buf, sizeof buf, "0x%016llx", static_cast<unsigned long long>(v));
  return buf;
}

struct KnownRun {
  const char* name;
  const char* args;
  std::uint64_t traceHash;
};

// The date is fixed so the day's reward offers the same thing in every run.
constexpr const char* kCommon = "--headless --no-draw --date 2026-06-15T12:00 --frames 30000 ";

const KnownRun kRuns[] = {
    {"SlideControlInPlay", "--autoplay --scene EndlessGame --control slide --seed 3",
     0x5089821984fe5d8dull},
    {"ButtonControlInPlay", "--autoplay --scene EndlessGame --control buttons --seed 5",
     0xd81be3c35b6b3c99ull},
    {"PlainStartThroughTheMenus", "--autoplay --seed 9", 0xdad1f89bfa60d14dull},
};

void PrintTo(const KnownRun& run, std::ostream* os) {
  *os << run.name;
}

class KnownPlayTest : public ::testing::TestWithParam<KnownRun> {};

TEST_P(KnownPlayTest, TheTraceIsTheOneWrittenHere) {
  const KnownRun& run = GetParam();
  const fs::path dir = fs::temp_directory_path() /
                       ("nubo_known_" + std::string(run.name) + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path trace = dir / "trace.jsonl";
  const test::Outcome r = test::RunNubo(std::string(kCommon) + run.args + " --save-dir " +
                                        (dir / "save").string() + " --trace " + trace.string());
  ASSERT_EQ(r.code, 0) << r.output;
  const std::string text = test::Slurp(trace);
  fs::remove_all(dir);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(Hex(Fnv1a(text)), Hex(run.traceHash))
      << "the game plays differently with " << run.args
      << "; if that is meant, write the new hash in this table";
}

INSTANTIATE_TEST_SUITE_P(Runs, KnownPlayTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nubo
