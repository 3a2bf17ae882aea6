// The wall: the pattern library read from its texts, the boss patterns, the backdrop table and
// the robot zones, and the laying of bricks from a pattern, whole or one line at a time.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "gameplay/Brick.h"
#include "gameplay/Wall.h"

namespace nubo {
namespace {

// Checks the tables that GameInitArray fills, then the bricks that GameNuboCreateLevelPattern lays
// from them. SetUp fills the tables afresh in each test's own game, so a test may overwrite a
// pattern without touching the next. Table tests read the globals directly, while laying tests
// compare the bricks found in the world by position and code.
class WallTest : public ::testing::Test {
 protected:
  void SetUp() override { GameInitArray(*game); }
  int Cell(int pattern, int line, int column) const {
    return game.game->g.g_PatternArray[pattern][line * kWallColumns + column];
  }
  std::vector<int> Line(int pattern, int line) const {
    std::vector<int> out;
    for (int c = 0; c < kWallColumns; ++c) out.push_back(Cell(pattern, line, c));
    return out;
  }
  // Bricks by position: "x,y" -> code.
  std::map<std::pair<double, double>, int> Bricks() {
    std::map<std::pair<double, double>, int> out;
    // Two bricks on one spot would share a key and count once, so a size check on this map also
    // shows that no two overlap exactly. Looking up by double is exact here because the positions
    // are whole numbers.
    game->world.ForEach<Brick>([&](Brick& b) { out[{b.x, b.y}] = b.code; });
    return out;
  }
  test::HeadlessGame game;
};

TEST_F(WallTest, PatternLinesReadAsWritten) {
  struct Case {
    int pattern, line;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {0, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}},          {0, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {0, 10, {8, 8, 8, 8, 8, 8, 8, 8, 8}},         {1, 6, {7, 6, 8, 3, 2, 3, 8, 6, 7}},
      {2, 7, {9, 3, 9, 11, 9, 11, 9, 3, 9}},        {3, 5, {4, 5, 4, 5, 12, 5, 4, 5, 4}},
      {4, 1, {3, 3, 10, 0, 0, 0, 10, 3, 3}},        {5, 10, {11, 9, 6, 6, 6, 6, 6, 9, 11}},
      {6, 3, {12, 10, 10, 10, 10, 10, 10, 10, 10}}, {6, 5, {9, 9, 9, 9, 9, 9, 9, 9, 12}},
      {7, 4, {7, 7, 7, 9, 9, 9, 0, 8, 8}},          {8, 7, {2, 1, 2, 1, 11, 1, 2, 1, 2}},
      {9, 3, {10, 11, 10, 10, 11, 10, 10, 11, 10}}, {10, 0, {0, 2, 0, 0, 0, 0, 0, 1, 0}},
      {10, 14, {0, 0, 0, 0, 0, 0, 0, 10, 0}},       {11, 13, {10, 3, 3, 3, 3, 3, 3, 3, 10}},
      {12, 4, {0, 12, 0, 10, 10, 10, 0, 0, 0}},     {12, 11, {10, 1, 10, 0, 0, 0, 10, 10, 10}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Line(c.pattern, c.line), c.codes) << "pattern " << c.pattern << " line " << c.line;
}

TEST_F(WallTest, EveryPatternHoldsItsBricksAndNoSpinner) {
  // A shifted or dropped field would change these counts.
  const int bricks[kPatternCount] = {72, 41, 59, 72, 62, 83, 72, 67, 65, 64, 35, 54, 38};
  for (int p = 0; p < kPatternCount; ++p) {
    int n = 0;
    for (int code : game->g.g_PatternArray[p]) {
      EXPECT_GE(code, 0);
      EXPECT_LE(code, 12) << "pattern " << p;
      // Code 0 is an empty cell, so only the others count: pattern 0 has eight full lines of nine,
      // which makes 72.
      n += code != 0;
    }
    EXPECT_EQ(n, bricks[p]) << "pattern " << p;
  }
}

TEST_F(WallTest, BossPatternsMakeAnOvalRingOfTwentyFourCells) {
  const Globals& g = game->g;
  int left = 0, right = 0;
  for (int i = 0; i < kBossPatternCells; ++i) {
    EXPECT_TRUE(g.g_BossPatternL[i] == 0 || g.g_BossPatternL[i] == 1) << i;
    EXPECT_TRUE(g.g_BossPatternR[i] == 0 || g.g_BossPatternR[i] == 2) << i;
    // The two halves never claim the same cell, so 12 on the left and 12 on the right add up to 24
    // different cells.
    EXPECT_FALSE(g.g_BossPatternL[i] != 0 && g.g_BossPatternR[i] != 0) << i;
    left += g.g_BossPatternL[i] != 0;
    right += g.g_BossPatternR[i] != 0;
  }
  EXPECT_EQ(left, 12);
  EXPECT_EQ(right, 12);
  // Cells are indexed as row * 9 + column. The ring's top, in row 0, belongs to the left half, and
  // its bottom, in row 8, to the right half, though both are in the middle column.
  EXPECT_EQ(g.g_BossPatternL[0 * 9 + 4], 1);  // the top of the ring
  EXPECT_EQ(g.g_BossPatternL[4 * 9 + 1], 1);
  EXPECT_EQ(g.g_BossPatternR[4 * 9 + 7], 2);
  EXPECT_EQ(g.g_BossPatternR[8 * 9 + 4], 2);  // the bottom
}

TEST_F(WallTest, AnIllFormedTextLeavesTheCellsItCannotReadEmpty) {
  // An empty or unreadable field still takes up its column, so the 7 lands in column 3. Pattern 3
  // was full of bricks after SetUp, so the empty lines below also show that a short text clears
  // what was there before.
  GameAddPattern(*game, "5,,x,7,9", 3);  // "9" has no comma: it is not a field
  EXPECT_EQ(Line(3, 0), (std::vector<int>{5, 0, 0, 7, 0, 0, 0, 0, 0}));
  for (int line = 1; line < kPatternLines; ++line) EXPECT_EQ(Line(3, line), std::vector<int>(9, 0));

  // This is a copy of the whole library, so a write to any pattern by the two calls with an index
  // just outside the range would be noticed.
  const auto before = game->g.g_PatternArray;
  GameAddPattern(*game, "1,", -1);
  GameAddPattern(*game, "1,", kPatternCount);
  EXPECT_EQ(game->g.g_PatternArray, before);
}

TEST_F(WallTest, BackdropsRunThroughTenPicturesAndRepeatTheLast) {
  const auto& table = game->g.g_BackGroundArray;
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(table[i], game->graphics().FindSprite("spr_BG" + std::to_string(i))) << i;
  // The comparisons above would also hold if several lookups failed with the same id; ten
  // different ids rule that out.
  EXPECT_EQ(std::set<SpriteId>(table.begin(), table.begin() + 10).size(), 10u);
  EXPECT_EQ(table[10], table[9]);
  for (SpriteId id : table) EXPECT_EQ(game->graphics().Sprite(id).h, 960);
}

TEST_F(WallTest, StartUpFillsTheRobotZonesAndResetsTheGame) {
  // These are set to values other than zero so that the zeros at the end prove a reset.
  game->g.g_Score = 500;
  game->g.g_LineCounter = 33;
  GameNuboInit(*game);
  const auto& zones = game->g.g_EnemyRobotZoneArray;
  ASSERT_EQ(zones[0].size(), 1u);
  EXPECT_EQ(zones[0][0].x, 320);
  EXPECT_EQ(zones[0][0].y, 96);
  ASSERT_EQ(zones[1].size(), 2u);
  EXPECT_EQ(zones[1][0].x, 120);
  EXPECT_EQ(zones[1][1].x, 520);
  EXPECT_EQ(zones[1][1].y, 96);
  EXPECT_EQ(game->g.g_Score, 0);
  EXPECT_EQ(game->g.g_LineCounter, 0);
}

TEST_F(WallTest, TheOpeningWallIsEightFullLinesFrom128Down) {
  GameNuboCreateLevelPattern(*game, 0, 64, 32, 1, 0);
  const auto bricks = Bricks();
  EXPECT_EQ(bricks.size(), 72u);
  for (int line = 0; line < 8; ++line)
    for (int c = 0; c < kWallColumns; ++c) {
      const auto it = bricks.find({64.0 + 64 * c, 128.0 + 32 * line});
      ASSERT_NE(it, bricks.end()) << line << "," << c;
      EXPECT_EQ(it->second, line + 1);
    }
}

TEST_F(WallTest, OneLineIsLaidAtTheOffsetWithEveryCellOfItsCode) {
  GameNuboCreateLevelPattern(*game, 6, 64, -32, 0, 3);
  const auto bricks = Bricks();
  ASSERT_EQ(bricks.size(), 9u);
  EXPECT_EQ(bricks.at({64, -32}), BRICK_ELECTRIC);
  for (int c = 1; c < kWallColumns; ++c) EXPECT_EQ(bricks.at({64.0 + 64 * c, -32}), BRICK_GOLD);

  // Empty cells stay empty: pattern 7's line 4 has a gap in column 6.
  game->world.DestroyAll<Brick>();
  GameNuboCreateLevelPattern(*game, 7, 64, -32, 0, 4);
  EXPECT_EQ(Bricks().size(), 8u);
  EXPECT_EQ(Bricks().count({64.0 + 64 * 6, -32}), 0u);
}

TEST_F(WallTest, NothingIsLaidForEmptyUnknownOrMissingCells) {
  for (int code : {0, -1, 14, 99}) EXPECT_EQ(GameNuboChooseBrick(*game, code, 64, 64), nullptr);
  GameNuboCreateLevelPattern(*game, 0, 64, -32, 0, 0);   // an empty line
  GameNuboCreateLevelPattern(*game, 0, 64, -32, 0, 15);  // past the last line
  GameNuboCreateLevelPattern(*game, 0, 64, -32, 0, -1);
  GameNuboCreateLevelPattern(*game, 13, 64, 32, 1, 0);  // no such pattern
  GameNuboCreateLevelPattern(*game, -1, 64, 32, 0, 3);
  // This one count covers the refused codes and all five pattern calls, so it has to come before
  // the loop below, which does create bricks.
  EXPECT_EQ(game->world.Count<Brick>(), 0);

  for (int code = 1; code <= BRICK_SPINNER; ++code) {
    Brick* b = GameNuboChooseBrick(*game, code, 64, 64);
    ASSERT_NE(b, nullptr) << code;
    EXPECT_EQ(b->code, code);
  }
}

}  // namespace
}  // namespace nubo
