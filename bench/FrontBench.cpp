// What the screens around play cost on the processor's canvas: outlined text, a scene switch,
// the start-up to the first drawn frame, and particles drawn alone (their advance apart).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchPlatform.h"
#include "app/GameSetup.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "platform/Particles.h"
#include "platform/Platform.h"
#include "text/TextStyle.h"

namespace nubo {
namespace {

// A screenful of outlined lines, as the info and game-over screens show them, one of them a
// number that changes every frame like the score.
void BM_OutlinedTextDrawn(benchmark::State& state) {
  Platform platform;
  OpenBenchPlatform(platform, true);
  std::unique_ptr<Game> game = BuildGame(platform);
  game->firstScene = SCENE_MainMenu;
  game->Start(SCENE_Init);
  for (int i = 0; i < 5; ++i) game->RunFrame();
  const char* lines[] = {"BEST SCORE", "LINES",       "BONUS",
                         "ROBOTS",     "Tap to play", "Nubo's wall is coming down!",
                         "LEVEL UP",   "GAME OVER"};
  long score = 0;
  for (auto _ : state) {
    platform.graphics.BeginFrame();
    for (int i = 0; i < 8; ++i) DrawText(*game, 320, 120 + 90 * i, lines[i], kTitleStyle);
    DrawText(*game, 320, 40, std::to_string(score += 10), kTitleStyle);
  }
  state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(BM_OutlinedTextDrawn)->Unit(benchmark::kMicrosecond);

// The frame in which the main menu gives way to the endless game and the one after: the old
// scene's entities end, the new layout is built and drawn for the first time.
void BM_SceneSwitchMenuToGame(benchmark::State& state) {
  Platform platform;
  OpenBenchPlatform(platform, true);
  std::unique_ptr<Game> game = BuildGame(platform);
  game->firstScene = SCENE_MainMenu;
  game->Start(SCENE_Init);
  for (int i = 0; i < 5; ++i) game->RunFrame();
  for (auto _ : state) {
    state.PauseTiming();
    game->GotoScene(SCENE_MainMenu);
    for (int i = 0; i < 3; ++i) game->RunFrame();
    state.ResumeTiming();
    game->GotoScene(SCENE_EndlessGame);
    game->RunFrame();
    game->RunFrame();
  }
}
BENCHMARK(BM_SceneSwitchMenuToGame)->Unit(benchmark::kMillisecond);

// From nothing to the first frame drawn: the platform opened on the real assets (fonts, the
// pictures' sizes, the sounds), the game built, the logo drawn.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    Platform platform;
    OpenBenchPlatform(platform, true);
    std::unique_ptr<Game> game = BuildGame(platform);
    game->Start(SCENE_Init);
    game->RunFrame();
    benchmark::DoNotOptimize(game->Scene());
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// 5,000 sparks drawn, without their advance: what drawing a particle costs.
void BM_5000ParticlesDrawn(benchmark::State& state) {
  Platform platform;
  OpenBenchPlatform(platform, true);
  Random rng(7);
  ParticleWorld particles(rng);
  ParticleType t;
  t.shape = platform.graphics.FindSprite("spr_pt_spark");
  t.life = {1000000, 1000000};
  t.speed = {0.5, 2, 0, 0.1};
  t.direction = {0, 360, 1, 0};
  t.colour = {kWhite, Colour{255, 216, 0}, Colour{251, 71, 0}};
  t.alpha = {1, 0.7, 0};
  t.size = {0.2, 0.5, 0, 0};
  const auto type = particles.CreateType(t);
  const auto system = particles.CreateSystem(0);
  particles.SetOrigin(system, 320, 480);
  particles.Create(system, type, 0, 0, 5000);
  for (int i = 0; i < 60; ++i) particles.Update();
  for (auto _ : state) {
    platform.graphics.BeginFrame();
    particles.Draw(platform.graphics, system);
  }
  state.SetItemsProcessed(state.iterations() * particles.TotalParticles());
}
BENCHMARK(BM_5000ParticlesDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nubo
