// The wall's feed and scroll: the wait between lines, which counts only in play; the scroll's
// pace, normal and quick; the line count and the difficulty; the backdrops that walk through
// their table and stop after the last; and the bricks carried down with every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "GameFixture.h"
#include "TraceLog.h"
#include "gameplay/BGController.h"
#include "gameplay/Brick.h"
#include "gameplay/Wall.h"

namespace nubo {
namespace {

// Stands in for the play controller's share of the wall, every frame before the scroll: the
// line feed, and the quick feed when a case asks for it (a case with a handful of bricks would
// otherwise be quick throughout).
class Feeder : public Kind<Feeder> {
 public:
  static constexpr const char* kKindName = "Feeder";
  bool quick = false;
  void Step() override {
    if (quick) WallQuickFeed(*game);
    WallLineFeed(*game);
  }
};

class WallScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInitArray(*game);
    feeder = game->world.Create<Feeder>(0, 0);
    bg = game->world.Create<BGController>(0, 0);
    g().g_GameState = STATE_PLAY;
  }
  Globals& g() { return game->g; }
  // Runs frames until a line has arrived; the frames it took, or -1 after `limit`.
  int UntilLine(int limit = 2000) {
    const int lines = g().g_LineCounter;
    for (int f = 1; f <= limit; ++f) {
      game.Frames(1);
      if (g().g_LineCounter != lines) return f;
    }
    return -1;
  }
  // One scroll step at once, as the normal pace takes every second frame.
  void ScrollStep() {
    g().g_LevelScrollYesNo = 1;
    g().g_LevelScrollDelay = 0;
    bg->Step();
  }
  test::HeadlessGame game;
  Feeder* feeder = nullptr;
  BGController* bg = nullptr;
};

TEST_F(WallScrollTest, TheFirstLineComesAfterFifteenSecondsOfPlayAndScrollsIn64Frames) {
  Brick* b = game->world.Create<Brick>(320, 96);
  game.Frames(900);
  EXPECT_EQ(g().g_LevelScrollYesNo, 0);
  EXPECT_EQ(g().g_LevelScrollTime, 0);
  EXPECT_EQ(g().g_GearsTurning, 0);

  game.Frames(1);
  EXPECT_EQ(g().g_LevelScrollYesNo, 1);
  EXPECT_EQ(g().g_PatternLineIndex, 14);
  EXPECT_EQ(g().g_GearsTurning, 1);
  game.Frames(62);
  EXPECT_EQ(g().g_LevelScrollYesNo, 1);
  EXPECT_EQ(b->y, 96 + 31);
  EXPECT_EQ(g().g_LineCounter, 0);

  game.Frames(1);  // the 64th frame of the scroll
  EXPECT_EQ(g().g_LevelScrollYesNo, 0);
  EXPECT_EQ(b->y, 128);
  EXPECT_EQ(g().g_LineCounter, 1);
  EXPECT_EQ(g().g_LevelScrollPixel, 32);
  EXPECT_EQ(g().g_LevelScrollDelay, 1);
  EXPECT_EQ(g().g_LevelScrollTime, 900);
  EXPECT_EQ(g().g_GearsTurning, 0);
}

TEST_F(WallScrollTest, TheWaitCountsOnlyInPlayWithoutRobotsOrBoss) {
  struct Case {
    const char* what;
    int Globals::*flag;
    int value;
  };
  const Case cases[] = {
      {"serve", &Globals::g_GameState, STATE_SERVE},
      {"caught", &Globals::g_GameState, STATE_CAUGHT},
      {"dying", &Globals::g_GameState, STATE_DYING},
      {"paused", &Globals::g_GameState, STATE_PAUSED},
      {"robot attack", &Globals::g_EnemyRobotAttack, 1},
      {"robot attack ending", &Globals::g_EnemyRobotAttackEndDelay, 1},
      {"boss wave", &Globals::g_EnemyBossModeOnOff, 1},
  };
  for (const Case& c : cases) {
    test::HeadlessGame fresh;
    GameInitArray(*fresh);
    fresh->world.Create<Feeder>(0, 0);
    fresh->world.Create<BGController>(0, 0);
    fresh->g.g_GameState = STATE_PLAY;
    fresh->g.*c.flag = c.value;
    fresh.Frames(1000);
    EXPECT_EQ(fresh->g.g_LevelScrollTime, 900) << c.what;
    EXPECT_EQ(fresh->g.g_LevelScrollYesNo, 0) << c.what;
    EXPECT_EQ(fresh->world.Count<Brick>(), 0) << c.what;
  }
}

TEST_F(WallScrollTest, AStartedScrollFinishesOutOfPlayButHoldsDuringTheBossWave) {
  g().g_LevelScrollTime = 0;
  Brick* b = game->world.Create<Brick>(320, 96);
  game.Frames(10);
  ASSERT_EQ(g().g_LevelScrollYesNo, 1);
  g().g_GameState = STATE_DYING;
  g().g_EnemyBossModeOnOff = 1;
  const double held = b->y;
  game.Frames(100);
  EXPECT_EQ(b->y, held);
  EXPECT_EQ(g().g_LineCounter, 0);

  g().g_EnemyBossModeOnOff = 0;
  EXPECT_GT(UntilLine(), 0);
  EXPECT_EQ(b->y, 128);
  // Out of play the next wait stands still.
  game.Frames(2000);
  EXPECT_EQ(g().g_LineCounter, 1);
}

TEST_F(WallScrollTest, TheWaitShortensWithTheLinesAndStaysAtFiveSeconds) {
  struct Case {
    int lines, frames;
  };
  const Case cases[] = {{0, 900},   {1, 898},   {50, 840},  {250, 600},
                        {499, 301}, {500, 300}, {501, 300}, {5000, 300}};
  for (const Case& c : cases) EXPECT_EQ(WallLineWait(c.lines, 60), c.frames) << c.lines;

  // The arrival sets the wait from the count before it.
  g().g_LineCounter = 250;
  g().g_LevelScrollPixel = 1;
  ScrollStep();
  EXPECT_EQ(g().g_LineCounter, 251);
  EXPECT_EQ(g().g_LevelScrollTime, 600);
}

TEST_F(WallScrollTest, DifficultyRisesEveryTwentiethLineUpToFour) {
  struct Case {
    int lines_before, difficulty_before, difficulty_after;
  };
  const Case cases[] = {{18, 0, 0}, {19, 0, 1}, {20, 1, 1}, {39, 1, 2},
                        {59, 2, 3}, {79, 3, 4}, {99, 4, 4}, {119, 4, 4}};
  for (const Case& c : cases) {
    g().g_LineCounter = c.lines_before;
    g().g_PatterDifficultyIncrease = c.difficulty_before;
    g().g_LevelScrollPixel = 1;
    ScrollStep();
    EXPECT_EQ(g().g_PatterDifficultyIncrease, c.difficulty_after) << c.lines_before;
  }
}

TEST_F(WallScrollTest, APatternComesInBottomLineFirstThenAnotherIsChosen) {
  g().g_PatternIndex = 6;
  std::vector<int> laid;
  for (int n = 0; n < kPatternLines; ++n) {
    g().g_LevelScrollYesNo = 0;
    g().g_LevelScrollTime = 0;
    const int before = game->world.Count<Brick>();
    WallLineFeed(*game);
    laid.push_back(game->world.Count<Brick>() - before);
    if (n < kPatternLines - 1) {
      EXPECT_EQ(g().g_PatternLineIndex, 14 - n);
    }
  }
  // Lines 14 to 0 of pattern 6: its bricks stand in lines 3 to 10.
  EXPECT_EQ(laid, (std::vector<int>{0, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, 0}));
  game->world.ForEach<Brick>([](Brick& b) { EXPECT_EQ(b.y, -32); });
  EXPECT_EQ(g().g_PatternLineIndex, 15);
  EXPECT_EQ(g().g_PatternOneTime, 0);
}

TEST_F(WallScrollTest, TheNextPatternIsDrawnFromAChoiceThatWidensWithDifficulty) {
  for (int difficulty : {0, 2, 4, 9}) {
    std::set<int> seen;
    for (int n = 0; n < 3000; ++n) {
      g().g_PatterDifficultyIncrease = difficulty;
      g().g_LevelScrollYesNo = 0;
      g().g_LevelScrollTime = 0;
      g().g_PatternLineIndex = 1;
      WallLineFeed(*game);
      seen.insert(g().g_PatternIndex);
    }
    const int top = 7 + std::min(difficulty, 4);
    EXPECT_EQ(*seen.begin(), 0) << difficulty;
    EXPECT_EQ(*seen.rbegin(), top) << difficulty;
    EXPECT_EQ(static_cast<int>(seen.size()), top + 1) << difficulty;
  }
}

TEST_F(WallScrollTest, ANearlyClearedWallStartsTheQuickFeed) {
  struct Case {
    const char* what;
    int bricks;
    double lowest;
    int state, boss, one_time;
    bool quick;
  };
  const Case cases[] = {
      {"no brick at all", 0, 0, STATE_PLAY, 0, 0, true},
      {"14 in the upper half", 14, 448, STATE_PLAY, 0, 0, true},
      {"15 bricks", 15, 100, STATE_PLAY, 0, 0, false},
      {"one at 480", 14, 480, STATE_PLAY, 0, 0, false},
      {"serving", 3, 100, STATE_SERVE, 0, 0, false},
      {"boss wave", 3, 100, STATE_PLAY, 1, 0, false},
      {"already quick", 3, 100, STATE_PLAY, 0, 1, false},
  };
  for (const Case& c : cases) {
    test::HeadlessGame fresh;
    for (int i = 0; i < c.bricks; ++i)
      fresh->world.Create<Brick>(64 + 64 * (i % 9), i == 0 ? c.lowest : 96);
    fresh->g.g_GameState = c.state;
    fresh->g.g_EnemyBossModeOnOff = c.boss;
    fresh->g.g_PatternOneTime = c.one_time;
    fresh->g.g_LevelScrollTime = 500;
    WallQuickFeed(*fresh);
    EXPECT_EQ(fresh->g.g_LevelScrollTime, c.quick ? 0 : 500) << c.what;
    EXPECT_EQ(fresh->g.g_PatternOneTime, c.quick ? 1 : c.one_time) << c.what;
  }
}

TEST_F(WallScrollTest, TheQuickFeedPoursTheRestOfThePatternAtALineEvery32Frames) {
  feeder->quick = true;
  g().g_PatternIndex = 10;
  g().g_PatternLineIndex = 15;
  game.Frames(1);
  ASSERT_EQ(g().g_PatternOneTime, 1);
  // Enough bricks above the field that the quick feed does not start again afterwards.
  for (int i = 0; i < 15; ++i) game->world.Create<Brick>(64 + 64 * (i % 9), -400);

  std::vector<int> gaps;
  while (g().g_PatternOneTime == 1 || g().g_LevelScrollYesNo == 1) {
    const int f = UntilLine();
    ASSERT_GT(f, 0);
    gaps.push_back(f);
  }
  // Lines 14 to 1 pour in without a wait, a step every frame.
  ASSERT_EQ(gaps.size(), 15u);
  for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(gaps[i], 32) << i;
  // Line 0 closes the pattern: its scroll and the next wait are back at the normal pace.
  EXPECT_EQ(gaps[14], 63);
  EXPECT_EQ(g().g_LevelScrollDelay, 1);
  EXPECT_EQ(g().g_LevelScrollTime, WallLineWait(14, 60));
}

TEST_F(WallScrollTest, BackdropsStartWithTheFirstTwoPicturesAndTheSideWallsAtTheEdges) {
  const auto& table = g().g_BackGroundArray;
  EXPECT_EQ(bg->depth, 1000);
  EXPECT_EQ(bg->layer_a.sprite, table[0]);
  EXPECT_EQ(bg->layer_a.y, 0);
  EXPECT_EQ(bg->layer_b.sprite, table[1]);
  EXPECT_EQ(bg->layer_b.y, -960);
  EXPECT_EQ(g().g_BGSelectedIdx, 1);
  EXPECT_EQ(g().g_BGSelected, table[1]);
  const SpriteId wall = game->graphics().FindSprite("spr_BGWall");
  EXPECT_EQ(bg->layer_c.sprite, wall);
  EXPECT_EQ(bg->layer_c.x, 0);
  EXPECT_EQ(bg->layer_d.x, 640 - 32);

  // A new game's wall starts still, whatever the last game left turning.
  g().g_GearsTurning = 1;
  game->world.Create<BGController>(0, 0);
  EXPECT_EQ(g().g_GearsTurning, 0);
}

TEST_F(WallScrollTest, BackdropsFollowEachOtherFor270LinesThenStandStill) {
  const auto& table = g().g_BackGroundArray;
  Brick* b = game->world.Create<Brick>(320, -20000);
  std::vector<SpriteId> shown;
  int steps = 0;
  while (g().g_BGSelectedIdx < 10 && steps < 20000) {
    const int idx = g().g_BGSelectedIdx;
    ScrollStep();
    ++steps;
    // The two layers always join, one right above the other.
    ASSERT_EQ(std::abs(bg->layer_a.y - bg->layer_b.y), 960) << steps;
    if (g().g_BGSelectedIdx != idx) shown.push_back(g().g_BGSelected);
  }
  EXPECT_EQ(steps, 9 * 960);
  EXPECT_EQ(g().g_LineCounter, 270);
  EXPECT_EQ(shown, (std::vector<SpriteId>(table.begin() + 2, table.end())));
  EXPECT_NEAR(bg->layer_c.y, 1.3 * steps, 1e-6);
  // The last picture stays in view; the bricks go on.
  const BGController::Layer a = bg->layer_a, b2 = bg->layer_b, c = bg->layer_c;
  const BGController::Layer& in_view = a.y == 0 ? a : b2;
  EXPECT_EQ(in_view.sprite, table[9]);
  for (int i = 0; i < 64; ++i) ScrollStep();
  EXPECT_EQ(bg->layer_a.y, a.y);
  EXPECT_EQ(bg->layer_b.y, b2.y);
  EXPECT_EQ(bg->layer_c.y, c.y);
  EXPECT_EQ(b->y, -20000 + steps + 64);
  EXPECT_EQ(g().g_LineCounter, 272);
}

TEST_F(WallScrollTest, EachArrivalIsReportedWithTheLineCount) {
  test::TraceLog trace(*game);
  g().g_LevelScrollTime = 0;
  ASSERT_GT(UntilLine(), 0);
  g().g_LevelScrollTime = 0;
  ASSERT_GT(UntilLine(), 0);
  const auto lines = trace.Events("line");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"lines\":1"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"lines\":2"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace nubo
