// Frames of the busiest moments an autoplayed game reaches: the boss wave building its ring,
// and the UFO crossing the fog over a full wall. The game is played up to the moment without
// drawing, then each benchmark step is one more autoplayed frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchPlatform.h"
#include "app/Autoplayer.h"
#include "app/GameSetup.h"
#include "core/Game.h"
#include "platform/Platform.h"

namespace nubo {
namespace {

struct PlayedGame {
  explicit PlayedGame(long frames) {
    OpenBenchPlatform(platform, true);
    platform.system.Rng().Seed(7);
    game = BuildGame(platform);
    game->firstScene = SCENE_EndlessGame;
    game->Start(SCENE_Init);
    platform.graphics.SetSkipDrawing(true);
    for (long f = 0; f < frames; ++f) Frame();
    platform.graphics.SetSkipDrawing(false);
  }
  void Frame() {
    events.clear();
    player.Plan(*game, events);
    game->RunFrame(events);
  }
  Platform platform;
  std::unique_ptr<Game> game;
  Autoplayer player;
  std::vector<InputEvent> events;
};

void Run(benchmark::State& state, long frames) {
  PlayedGame played(frames);
  for (auto _ : state) played.Frame();
  state.counters["entities"] = played.game->world.Size();
  state.counters["particles"] = played.game->particles.TotalParticles();
}

// With seed 7 the first boss wave builds its ring around frame 23,000 and a UFO crosses the
// fog over the wall around frame 52,800.
void BM_BossWaveFrame(benchmark::State& state) {
  Run(state, 23500);
}
BENCHMARK(BM_BossWaveFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_UfoFogFullWallFrame(benchmark::State& state) {
  Run(state, 52800);
}
BENCHMARK(BM_UfoFogFullWallFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
}  // namespace nubo
