/*
 * Turns pattern texts into number tables kept in the game's globals, and lays rows of bricks from
 * those tables as play goes on. The laying reads only the tables, never the texts, so
 * GameInitArray has to run before the first line is laid. In play, WallLineFeed counts
 * g_LevelScrollTime down, lays one line above the field and raises g_LevelScrollYesNo, which holds
 * back further lines until it is cleared. WallQuickFeed lays nothing itself: it zeroes that same
 * countdown, so that the next permitted line feed fires. g_PatternIndex and g_PatternLineIndex
 * carry the place in the current pattern from one line to the next.
 */
#include "gameplay/Wall.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "core/Game.h"
#include "core/Startup.h"
#include "gameplay/Brick.h"

namespace nubo {
namespace {

// Each text is the codes of one pattern, line by line from the top, nine cells a line.
const char* const kPatternTexts[kPatternCount] = {
    // 0
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "1,1,1,1,1,1,1,1,1,"
    "2,2,2,2,2,2,2,2,2,"
    "3,3,3,3,3,3,3,3,3,"
    "4,4,4,4,4,4,4,4,4,"
    "5,5,5,5,5,5,5,5,5,"
    "6,6,6,6,6,6,6,6,6,"
    "7,7,7,7,7,7,7,7,7,"
    "8,8,8,8,8,8,8,8,8,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,",
    // 1
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,7,0,0,0,0,"
    "0,0,0,7,9,7,0,0,0,"
    "0,0,7,6,8,6,7,0,0,"
    "0,7,6,8,3,8,6,7,0,"
    "7,6,8,3,2,3,8,6,7,"
    "0,7,6,8,3,8,6,7,0,"
    "0,0,7,6,8,6,7,0,0,"
    "0,0,0,7,9,7,0,0,0,"
    "0,0,0,0,7,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,",
    // 2
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "5,5,5,5,5,5,5,5,5,"
    "0,10,1,1,1,1,1,10,0,"
    "3,2,3,2,3,2,3,2,3,"
    "9,3,9,11,9,11,9,3,9,"
    "3,2,3,2,3,2,3,2,3,"
    "0,10,1,1,1,1,1,10,0,"
    "5,5,5,5,5,5,5,5,5,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,",
    // 3
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "5,4,5,4,5,4,5,4,5,"
    "4,5,4,5,12,5,4,5,4,"
    "9,9,9,9,7,9,9,9,9,"
    "7,8,7,8,7,7,8,7,8,"
    "8,7,8,7,12,8,7,8,7,"
    "9,9,9,9,7,9,9,9,9,"
    "6,7,6,7,6,7,6,7,6,"
    "7,6,7,6,7,6,7,6,7,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,",
    // 4
    "0,0,0,0,0,0,0,0,0,"
    "3,3,10,0,0,0,10,3,3,"
    "3,3,3,0,0,0,3,3,3,"
    "3,3,3,0,0,0,3,3,3,"
    "3,3,3,0,0,0,3,3,3,"
    "3,3,3,0,0,0,3,3,3,"
    "3,3,3,0,0,0,3,3,3,"
    "9,7,9,0,0,0,9,7,9,"
    "9,11,9,0,0,0,9,11,9,"
    "3,9,3,0,0,0,3,9,3,"
    "7,7,7,0,0,0,7,7,7,"
    "0,7,0,0,0,0,0,7,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,",
    // 5
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "8,9,6,6,8,6,6,9,8,"
    "8,9,6,6,12,6,6,9,8,"
    "8,9,6,6,12,6,6,9,8,"
    "8,9,6,6,6,6,6,9,8,"
    "8,9,6,6,6,6,6,9,8,"
    "8,9,6,6,6,6,6,9,8,"
    "8,9,6,6,6,6,6,9,8,"
    "8,9,6,6,6,6,6,9,8,"
    "11,9,6,6,6,6,6,9,11,"
    "9,0,0,0,0,0,0,0,9,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,",
    // 6
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "12,10,10,10,10,10,10,10,10,"
    "1,1,1,1,1,1,1,1,1,"
    "9,9,9,9,9,9,9,9,12,"
    "2,2,2,2,2,2,2,2,2,"
    "12,10,10,10,10,10,10,10,10,"
    "1,1,1,1,1,1,1,1,1,"
    "9,9,9,9,9,9,9,9,12,"
    "1,1,1,1,1,1,1,1,1,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,",
    // 7
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "1,1,1,1,1,1,1,1,1,"
    "1,0,0,0,0,0,0,0,1,"
    "7,7,7,9,9,9,0,8,8,"
    "1,0,7,9,0,9,8,0,8,"
    "1,0,7,9,9,9,8,0,1,"
    "1,0,7,9,9,0,0,8,1,"
    "1,0,7,9,0,9,0,0,8,"
    "1,0,7,9,0,9,8,0,8,"
    "1,0,7,9,0,9,8,8,1,"
    "1,0,0,0,0,0,0,0,1,"
    "1,1,1,1,1,1,1,1,1,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,",
    // 8
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "8,8,8,8,8,8,8,8,8,"
    "8,8,8,8,8,8,8,8,8,"
    "9,9,9,9,12,9,9,9,9,"
    "0,0,0,0,10,0,0,0,0,"
    "2,1,2,1,11,1,2,1,2,"
    "0,0,0,0,10,0,0,0,0,"
    "9,9,9,9,12,9,9,9,9,"
    "7,7,7,7,7,7,7,7,7,"
    "7,7,7,7,7,7,7,7,7,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,",
    // 9
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "10,10,10,10,10,10,10,10,10,"
    "10,11,10,10,11,10,10,11,10,"
    "1,1,0,0,7,0,8,8,8,"
    "1,0,1,7,0,7,0,8,0,"
    "1,0,1,7,0,7,0,8,0,"
    "1,1,0,7,7,7,0,8,0,"
    "1,0,1,7,0,7,0,8,0,"
    "1,0,1,7,0,7,0,8,0,"
    "1,1,0,7,0,7,0,8,0,"
    "9,9,9,9,9,9,9,9,9,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,",
    // 10
    "0,2,0,0,0,0,0,1,0,"
    "10,11,10,0,0,0,10,11,10,"
    "0,10,0,0,0,0,0,10,0,"
    "0,0,0,0,0,3,0,0,0,"
    "0,0,0,0,10,11,10,0,0,"
    "0,0,6,0,0,10,0,0,0,"
    "0,10,11,10,0,0,0,0,0,"
    "0,0,10,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,7,0,0,0,0,"
    "0,0,0,10,11,10,0,0,0,"
    "0,3,0,0,10,0,0,0,0,"
    "10,11,10,0,0,0,0,2,0,"
    "0,10,0,0,0,0,10,11,10,"
    "0,0,0,0,0,0,0,10,0,",
    // 11
    "0,0,0,0,0,0,0,0,0,"
    "10,0,0,0,0,0,0,0,10,"
    "0,10,0,0,0,0,0,10,12,"
    "0,0,10,0,0,0,10,12,0,"
    "0,0,0,10,9,10,12,0,0,"
    "0,0,0,10,11,10,0,0,0,"
    "0,0,0,10,9,10,0,0,0,"
    "0,0,0,10,11,10,0,0,0,"
    "0,0,0,10,9,10,0,0,0,"
    "0,0,0,10,11,10,0,0,0,"
    "0,0,12,10,9,10,0,0,0,"
    "0,12,10,6,6,6,10,0,0,"
    "12,10,5,5,5,5,5,10,0,"
    "10,3,3,3,3,3,3,3,10,"
    "0,0,0,0,0,0,0,0,0,",
    // 12
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "9,9,9,9,9,9,9,9,9,"
    "0,0,0,0,0,0,0,0,0,"
    "0,12,0,10,10,10,0,0,0,"
    "0,0,0,10,12,10,0,0,0,"
    "0,0,0,10,10,10,0,12,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "10,10,10,0,0,0,10,9,10,"
    "10,11,10,0,0,0,10,11,10,"
    "10,1,10,0,0,0,10,10,10,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,",
};

// The left half of a ring on a 9 x 9 grid, all of code 1. It keeps to columns 1 to 4 and shares no
// cell with the right half, so the two can be built independently: this half closes the ring at
// the top in column 4, the other at the bottom.
const char* const kBossPatternTextL =
    "0,0,0,0,1,0,0,0,0,"
    "0,0,1,1,0,0,0,0,0,"
    "0,1,1,0,0,0,0,0,0,"
    "0,1,0,0,0,0,0,0,0,"
    "0,1,0,0,0,0,0,0,0,"
    "0,1,0,0,0,0,0,0,0,"
    "0,1,1,0,0,0,0,0,0,"
    "0,0,1,1,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,";
const char* const kBossPatternTextR =
    "0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,2,2,0,0,"
    "0,0,0,0,0,0,2,2,0,"
    "0,0,0,0,0,0,0,2,0,"
    "0,0,0,0,0,0,0,2,0,"
    "0,0,0,0,0,0,0,2,0,"
    "0,0,0,0,0,0,2,2,0,"
    "0,0,0,0,0,2,2,0,0,"
    "0,0,0,0,2,0,0,0,0,";

// Field k of the text is the k-th comma-terminated number; whatever cannot be read is empty.
void ParseCodes(std::string_view text, std::span<int> cells) {
  // Cells the text does not reach keep this 0, so a short text leaves nothing behind from an
  // earlier pattern.
  std::fill(cells.begin(), cells.end(), 0);
  std::size_t k = 0;
  while (k < cells.size()) {
    // A number counts only once its comma is found, so a last field without one is dropped.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) break;
    const std::string_view field = text.substr(0, comma);
    int code = 0;
    const auto [end, err] = std::from_chars(field.data(), field.data() + field.size(), code);
    // The whole field must be a number: "3x", " 3" and an empty field all become 0. The index
    // moves on regardless, so one bad field empties its own cell without shifting those after it.
    cells[k++] = (err == std::errc{} && end == field.data() + field.size()) ? code : 0;
    text.remove_prefix(comma + 1);
  }
}

// The wall may take a new line only in plain play, with no scroll running, no robot attack or its
// closing delay, and no boss wave. While this is false the countdown stands still and loses no
// time.
bool FeedConditions(const Globals& g) {
  return g.g_GameState == STATE_PLAY && g.g_LevelScrollYesNo == 0 && g.g_EnemyRobotAttack == 0 &&
         g.g_EnemyRobotAttackEndDelay == 0 && g.g_EnemyBossModeOnOff == 0;
}

}  // namespace

void GameInitArray(Game& game) {
  for (int k = 0; k < kPatternCount; ++k) GameAddPattern(game, kPatternTexts[k], k);
  // The size of the target table, not the text, decides how many codes are read, so the same
  // parser serves these 81 cells and the 135 of a pattern.
  ParseCodes(kBossPatternTextL, game.g.g_BossPatternL);
  ParseCodes(kBossPatternTextR, game.g.g_BossPatternR);
  // Each backdrop's top edge runs on into the next one's bottom; the last one stays up.
  static const char* const kBackdrops[11] = {"spr_BG0", "spr_BG1", "spr_BG2", "spr_BG3",
                                             "spr_BG4", "spr_BG5", "spr_BG6", "spr_BG7",
                                             "spr_BG8", "spr_BG9", "spr_BG9"};
  for (std::size_t i = 0; i < 11; ++i) game.g.g_BackGroundArray[i] = game.Sprite(kBackdrops[i]);
}

// An index outside the library is ignored; a valid one overwrites the whole pattern stored there.
void GameAddPattern(Game& game, std::string_view text, int index) {
  if (index < 0 || index >= kPatternCount) return;
  ParseCodes(text, game.g.g_PatternArray[static_cast<std::size_t>(index)]);
}

void GameNuboInit(Game& game) {
  auto& zones = game.g.g_EnemyRobotZoneArray;
  zones[0] = {{320, 96}};
  // The two places lie 200 units to either side of x = 320, the single place above.
  zones[1] = {{120, 96}, {520, 96}};
  GameResetPowers(game);
}

Brick* GameNuboChooseBrick(Game& game, int code, double x, double y) {
  // Null is an ordinary result here, as every empty cell of a pattern ends in it, so a caller that
  // uses the brick must check for it.
  if (code < 1 || code > BRICK_SPINNER) return nullptr;
  Brick* b = game.world.Create<Brick>(x, y);
  b->SetCode(code);
  return b;
}

void GameNuboCreateLevelPattern(Game& game, int pattern, double offsetX, double offsetY, int whole,
                                int line) {
  if (pattern < 0 || pattern >= kPatternCount) return;
  const auto& cells = game.g.g_PatternArray[static_cast<std::size_t>(pattern)];
  if (whole == 1) {
    // Cells run row by row: cell 40 is column 40 % 9 = 4 of row 40 / 9 = 4, so it lands 256 right
    // of and 128 below the offset.
    for (int i = 0; i < kPatternCells; ++i)
      GameNuboChooseBrick(game, cells[static_cast<std::size_t>(i)],
                          offsetX + kCellWidth * (i % kWallColumns),
                          offsetY + kCellHeight * (i / kWallColumns));
    return;
  }
  if (line < 0 || line >= kPatternLines) return;
  // A single line stands at offsetY itself, whatever its number in the pattern.
  for (int c = 0; c < kWallColumns; ++c)
    GameNuboChooseBrick(game, cells[static_cast<std::size_t>(line * kWallColumns + c)],
                        offsetX + kCellWidth * c, offsetY);
}

void WallLineFeed(Game& game) {
  Globals& g = game.g;
  // Below zero means the wait has already run out; nothing more comes until the countdown is set
  // again.
  if (!FeedConditions(g) || g.g_LevelScrollTime < 0) return;
  // The line comes on the call that takes the count from 0 to -1, so a wait of 0 fires on the very
  // next permitted call.
  if (--g.g_LevelScrollTime >= 0) return;
  g.g_LevelScrollYesNo = 1;
  // A pattern comes in bottom line first, each line just above the field; an empty line still
  // takes its scroll and leaves a gap.
  --g.g_PatternLineIndex;
  GameNuboCreateLevelPattern(game, g.g_PatternIndex, 64, -32, 0, g.g_PatternLineIndex);
  if (g.g_PatternLineIndex <= 0) {
    g.g_PatternIndex = game.rng().IntRange(0, 7 + std::clamp(g.g_PatterDifficultyIncrease, 0, 4));
    g.g_PatternLineIndex = kPatternLines;
    // Allows the quick feed once more, for the new pattern.
    g.g_PatternOneTime = 0;
  }
  g.g_GearsTurning = 1;
}

void WallQuickFeed(Game& game) {
  Globals& g = game.g;
  if (g.g_GameState != STATE_PLAY || g.g_EnemyBossModeOnOff != 0) return;
  // The flag limits this to once per pattern. Bricks of every code count, and 14 is the largest
  // number that still passes.
  if (g.g_PatternOneTime != 0 || game.world.Count<Brick>() >= 15) return;
  // Starting above the field lets an empty wall pass the height test below.
  double lowest = -64;
  game.world.ForEach<Brick>([&](Brick& b) { lowest = std::max(lowest, b.y); });
  // Only a wall left in the upper half is nearly cleared; a few low bricks are still a threat.
  if (lowest < 480) {
    g.g_PatternOneTime = 1;
    // Scrolls and robots are not checked here; the zero simply waits until the line feed's own
    // conditions hold.
    g.g_LevelScrollTime = 0;
  }
}

int WallLineWait(int lines, int frameRate) {
  // The division is not whole, so the wait shrinks with each line, not in steps: 25 lines give
  // 14.5 seconds, or 870 frames at 60 a second. The floor of 5 seconds is reached at 500 lines.
  const double seconds = std::max(15.0 - lines / 50.0, 5.0);
  // Whole frames, rounded down: a wait of 898.8 frames runs out on the same frame as 898 does.
  return static_cast<int>(std::floor(seconds * frameRate));
}

}  // namespace nubo
