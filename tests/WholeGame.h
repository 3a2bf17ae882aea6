// The game as the program plays it, headless: BuildGame's scene table, every folder's kinds and
// the services the composition root hands in, with the play statistics counted beside it. A
// test that includes this file (or any of app/) is built into the whole game's test program.
#pragma once

#include <cstdint>
#include <memory>

#include "GameFixture.h"
#include "app/GameSetup.h"
#include "app/PlayStats.h"

namespace nubo::test {

class WholeGame : public HeadlessGame {
 public:
  // `scenes` replaces the scene table (a test's own scenes); null keeps it.
  explicit WholeGame(bool draw = false, std::unique_ptr<SceneSetup> scenes = nullptr,
                     std::uint64_t seed = 12345)
      : HeadlessGame(PlatformOnly{}, draw, seed) {
    game = BuildGame(platform, std::move(scenes));
    game->listener = &stats;
  }
  // Drawing every frame, with the canvas's drawing check on: Graphics::DrawingFault names the
  // first pixel where drawing only what changed differed from drawing the frame whole.
  struct CheckDrawing {};
  explicit WholeGame(CheckDrawing, std::uint64_t seed = 12345)
      : HeadlessGame(PlatformOnly{}, true, seed, true) {
    game = BuildGame(platform, nullptr);
    game->listener = &stats;
  }
  // The game still raises events while its last scene ends, so it goes before the statistics.
  ~WholeGame() { game.reset(); }

  PlayStats stats;  // counted from the game's events, as the program's report counts them
};

}  // namespace nubo::test
