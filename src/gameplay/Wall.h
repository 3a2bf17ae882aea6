// The wall's pattern library, boss patterns, backdrop table and robot zones, the laying of
// bricks from a pattern, and the line feed that the play controller runs each frame of play.
// Cells are 64 x 32; column c stands at x = 64 + 64 c. The scroll itself is BGController's.
#pragma once

#include <string_view>

namespace nubo {

class Game;
class Brick;

inline constexpr int kPatternCount = 13;
inline constexpr int kPatternLines = 15;
inline constexpr int kWallColumns = 9;
inline constexpr int kPatternCells = kPatternLines * kWallColumns;
inline constexpr int kBossPatternCells = 81;
inline constexpr double kCellWidth = 64, kCellHeight = 32;

// Builds the 13 patterns, the two boss patterns and the backdrop table.
void GameInitArray(Game& game);
// Reads a pattern text ("code," for each of the 135 cells) into pattern `index`. A field that
// is not a number, and every cell the text does not reach, reads as 0 (empty).
void GameAddPattern(Game& game, std::string_view text, int index);
// Fills the robot zones, then runs the new-game reset.
void GameNuboInit(Game& game);
// Makes one brick for a code at (x, y); code 0 or an unknown code makes none.
Brick* GameNuboChooseBrick(Game& game, int code, double x, double y);
// Lays the whole pattern (whole = 1) or one of its lines (whole = 0) from an offset.
void GameNuboCreateLevelPattern(Game& game, int pattern, double offsetX, double offsetY, int whole,
                                int line);

// The play controller's share of the wall, called every frame of its update. The line feed
// counts the wait down during play and starts the next line's scroll; the quick feed pours in
// the rest of the current pattern when the wall is nearly cleared. Each checks its own
// conditions (state, scroll, robots, boss wave).
void WallLineFeed(Game& game);
void WallQuickFeed(Game& game);
// Frames to wait for the next line once `lines` lines have come in: 15 seconds less one for
// every 50 lines, never under 5 seconds.
int WallLineWait(int lines, int frameRate);

}  // namespace nubo
