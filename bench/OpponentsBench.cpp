// Frames of the busiest moments an autoplayed game reaches: the boss wave building its ring,
// and the UFO crossing the fog over a full wall. The game is played up to the moment without
// drawing, then each benchmark step is one more autoplayed frame, updated, drawn and shown.
// They stand for the frames as play brings them, so the canvas draws each only where it
// differs from the one before; "pixels" is how much of the field that came to, on average.
#include <benchmark/benchmark.h>

#include "PlayedGame.h"

namespace nubo {
namespace {

void Run(benchmark::State& state, long frames) {
  PlayedGame played(frames, 7);
  double pixels = 0;
  for (auto _ : state) {
    played.Frame();
    pixels += static_cast<double>(played.platform.graphics.PixelsRedrawn());
  }
  state.counters["entities"] = played.game->world.Size();
  state.counters["particles"] = played.game->particles.TotalParticles();
  state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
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
