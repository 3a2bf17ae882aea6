// The brick pattern text: any text fills a pattern, and laying it whole or one of its lines
// makes only bricks of known codes on the wall's cells.
#include "FuzzCheck.h"
#include "core/Scene.h"
#include "gameplay/Brick.h"
#include "gameplay/Wall.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace nubo;
  static std::unique_ptr<Game> game = BuildGame(fuzz::SharedPlatform());
  if (size < 2) return 0;
  const int index = data[0] % (kPatternCount + 2) - 1;  // one below and one past the table too
  const int line = data[1] % (kPatternLines + 2) - 1;
  GameAddPattern(*game, fuzz::Text(data + 2, size - 2), index);
  const bool known = index >= 0 && index < kPatternCount;
  int cells = 0, lineCells = 0;
  if (known)
    for (int i = 0; i < kPatternCells; ++i) {
      const int code = game->g.g_PatternArray[index][i];
      const bool brick = code >= 1 && code <= BRICK_SPINNER;
      cells += brick;
      lineCells += brick && i / kWallColumns == line;
    }
  GameNuboCreateLevelPattern(*game, index, 64, 32, 1, 0);
  GameNuboCreateLevelPattern(*game, index, 64, -32, 0, line);
  int laid = 0;
  game->world.ForEach<Brick>([&](Brick& b) {
    ++laid;
    FUZZ_CHECK(b.code >= 1 && b.code <= BRICK_SPINNER);
    FUZZ_CHECK(b.x >= 64 && b.x <= 64 + kCellWidth * (kWallColumns - 1));
  });
  FUZZ_CHECK(laid == cells + lineCells);
  // A new game for the next input: removing bricks one by one would time their effects instead.
  game = BuildGame(fuzz::SharedPlatform());
  return 0;
}
