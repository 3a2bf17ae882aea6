/*
 * Checks the ten-place ranking through its public calls, and the strict reading of a score from
 * text. Places count from 1, and each test fills a ranking of its own, so the order of the tests
 * does not matter. The last ranking test uses two headless games to show that the ranking is state
 * held by a game, not shared by the process.
 */
#include "persistence/HighScoreRanking.h"

#include <gtest/gtest.h>

#include "GameFixture.h"

namespace nubo {
namespace {

// Full ranking to insert into: R0 has 100000, R1 90000, down to R8 with 20000 and R9 with 10000.
HighScoreRanking DefaultRanking() {
  HighScoreRanking r;
  for (int row = 0; row < 10; ++row)
    r.Add(std::string{'R', static_cast<char>('0' + row)}, 100000 - 10000 * row);
  return r;
}

TEST(HighScoreRanking, KeepsTheTenBestHighestFirst) {
  HighScoreRanking r;
  for (long long s : {30, 10, 50, 20, 40}) r.Add(std::to_string(s) + "n", s);
  EXPECT_EQ(r.Count(), 5);
  for (int p = 1; p <= 5; ++p) {
    EXPECT_EQ(r.Score(p), 60 - 10 * p);
    EXPECT_EQ(r.Name(p), std::to_string(60 - 10 * p) + "n");
  }
  // Each score beats the ones before it, so each enters first and pushes the lowest out: of 100 to
  // 119, 110 to 119 remain.
  for (long long s = 100; s < 120; ++s) r.Add("x", s);
  EXPECT_EQ(r.Count(), 10);
  EXPECT_EQ(r.Score(1), 119);
  EXPECT_EQ(r.Score(10), 110);
}

TEST(HighScoreRanking, AScoreEntersAtThePlaceItEarns) {
  // 55000 falls between R4 (60000) and R5 (50000), so place 6; 50000 ties R5 and goes above it,
  // also place 6. 10000 ties R9 and takes its place.
  struct Case {
    long long score;
    int place;  // 0: no place
  } cases[] = {{100001, 1}, {55000, 6}, {50000, 6}, {10000, 10}, {10001, 10}, {9999, 0}, {0, 0}};
  for (const Case& c : cases) {
    HighScoreRanking r = DefaultRanking();
    r.Add("NEW", c.score);
    ASSERT_EQ(r.Count(), 10);
    int found = 0;
    for (int p = 1; p <= 10; ++p)
      if (r.Name(p) == "NEW") found = p;
    EXPECT_EQ(found, c.place) << c.score;
    if (c.place) {
      EXPECT_EQ(r.Score(c.place), c.score);
      EXPECT_EQ(r.Name(10), c.place == 10 ? "NEW" : "R8") << "the old tenth is pushed out";
    }
    for (int p = 1; p < 10; ++p) EXPECT_GE(r.Score(p), r.Score(p + 1));
  }
}

TEST(HighScoreRanking, ANewEntryGoesAboveEqualScores) {
  HighScoreRanking r;
  r.Add("first", 500);
  r.Add("second", 500);
  r.Add("third", 500);
  EXPECT_EQ(r.Name(1), "third");
  EXPECT_EQ(r.Name(3), "first");
}

TEST(HighScoreRanking, ClearAndUnknownPlaces) {
  HighScoreRanking r = DefaultRanking();
  // Just outside both ends and far outside: these give empty values, not a failure.
  for (int p : {0, -1, 11, 1000}) {
    EXPECT_EQ(r.Name(p), "") << p;
    EXPECT_EQ(r.Score(p), 0) << p;
  }
  r.Clear();
  EXPECT_EQ(r.Count(), 0);
  EXPECT_EQ(r.Name(1), "");
  EXPECT_EQ(r.Score(10), 0) << "an empty tenth place lets any score in";
}

TEST(HighScoreRanking, OneRankingPerGame) {
  test::HeadlessGame a(false, std::make_unique<test::NoScenes>());
  test::HeadlessGame b(false, std::make_unique<test::NoScenes>());
  HighScoreRanking::Of(*a).Add("A", 5);
  EXPECT_EQ(&HighScoreRanking::Of(*a), &a->State<HighScoreRanking>());
  EXPECT_EQ(HighScoreRanking::Of(*a).Name(1), "A");
  EXPECT_EQ(HighScoreRanking::Of(*b).Count(), 0);
}

TEST(ScoreFromText, WholeDecimalNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    long long value;
  } cases[] = {
      {"0", true, 0},
      {"100000", true, 100000},
      {" 42 ", true, 42},
      {"+7", true, 7},
      {"-3", false, 0},
      {"-0", false, 0},
      {"007", true, 7},
      {"", false, 0},
      {"abc", false, 0},
      {"12abc", false, 0},
      {"1.5", false, 0},
      {"1e5", false, 0},
      {"+-3", false, 0},
      {"- 3", false, 0},
      {"1 000", false, 0},
      {"99999999999999999999", false, 0},
      {"999999999999999", true, 999999999999999},
      {"1000000000000000", false, 0},
  };
  for (const Case& c : cases) {
    // A value no case expects, so a refused text that still wrote a result would show.
    long long v = -99;
    EXPECT_EQ(ScoreFromText(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -99) << c.text << (c.ok ? "" : " leaves the value alone");
  }
}

}  // namespace
}  // namespace nubo
