// A busy moment of the endless game: a full wall, three balls in flight, bricks breaking with
// their particles and score sparks in the air. Update and drawing are measured apart; the
// drawing is of the whole frame, listed and then drawn on the canvas as it is shown.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchPlatform.h"
#include "app/GameSetup.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "gameplay/Ball.h"
#include "gameplay/Brick.h"
#include "gameplay/Wall.h"
#include "platform/Platform.h"

namespace nubo {
namespace {

struct BusyGame {
  BusyGame() {
    OpenBenchPlatform(platform, true);
    platform.system.Rng().Seed(99);
    game = BuildGame(platform);
    game->firstScene = SCENE_EndlessGame;
    game->Start(SCENE_Init);
    for (int i = 0; i < 40; ++i) game->RunFrame();
    SetGameState(*game, STATE_PLAY);
  }
  // Keeps the moment busy: the wall full, three balls flying, a brick breaking every frame.
  void Stir() {
    if (game->world.Count<Brick>() < 60) GameNuboCreateLevelPattern(*game, 0, 64, 32, 1, 0);
    while (game->world.Count<Ball>() < 3) {
      Ball* b = game->world.Create<Ball>(320, 600);
      b->Launch(45 + 30 * game->world.Count<Ball>());
    }
    if (Brick* b = game->world.Find<Brick>()) b->Destroy();
  }
  Platform platform;
  std::unique_ptr<Game> game;
};

// The moment goes on from one benchmark and repetition to the next: a fixed number of frames
// keeps what they draw the same however fast the machine runs them.
constexpr int kBusyFrames = 200;

BusyGame& Busy() {
  static BusyGame* busy = new BusyGame;
  return *busy;
}

void BM_BusyFrameUpdate(benchmark::State& state) {
  BusyGame& busy = Busy();
  for (auto _ : state) {
    state.PauseTiming();
    busy.Stir();
    state.ResumeTiming();
    busy.game->Update({});
    state.PauseTiming();
    busy.game->Draw();
    busy.platform.graphics.EndFrame();
    busy.game->EndFrame();
    state.ResumeTiming();
  }
  state.counters["entities"] = busy.game->world.Size();
  state.counters["particles"] = busy.game->particles.TotalParticles();
}
BENCHMARK(BM_BusyFrameUpdate)->Iterations(kBusyFrames);

// Everything drawn again, as if nothing stood from the frame before: what a frame costs when
// the whole field changes, and the figure this benchmark has always given.
void BM_BusyFrameDraw(benchmark::State& state) {
  BusyGame& busy = Busy();
  for (auto _ : state) {
    state.PauseTiming();
    busy.Stir();
    busy.game->Update({});
    busy.platform.graphics.RedrawWhole();
    state.ResumeTiming();
    busy.game->Draw();
    busy.platform.graphics.EndFrame();
    state.PauseTiming();
    busy.game->EndFrame();
    state.ResumeTiming();
  }
  state.counters["entities"] = busy.game->world.Size();
  state.counters["pixels"] = static_cast<double>(busy.platform.graphics.PixelsRedrawn());
}
BENCHMARK(BM_BusyFrameDraw)->Unit(benchmark::kMillisecond)->Iterations(kBusyFrames);

}  // namespace
}  // namespace nubo
