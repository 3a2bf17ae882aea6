// What the screens around play cost on the processor's canvas: outlined text, a scene switch,
// the start-up to the first drawn frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchPlatform.h"
#include "app/GameSetup.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "platform/Platform.h"
#include "text/TextStyle.h"

namespace nubo {
namespace {

// A game on a drawing platform, started straight in the main menu and a few frames into it.
std::unique_ptr<Game> InMainMenu(Platform& platform) {
  OpenBenchPlatform(platform, true);
  std::unique_ptr<Game> game = BuildGame(platform);
  game->firstScene = SCENE_MainMenu;
  game->Start(SCENE_Init);
  for (int i = 0; i < 5; ++i) RunShownFrame(*game);
  return game;
}

// A screenful of outlined lines, as the info and game-over screens show them, one of them a
// number that changes every frame like the score. All of it is drawn in every frame, shown on
// the canvas, so that the figure is what the lines cost and not only the number that changed.
void BM_OutlinedTextDrawn(benchmark::State& state) {
  Platform platform;
  std::unique_ptr<Game> game = InMainMenu(platform);
  const char* lines[] = {"BEST SCORE", "LINES",       "BONUS",
                         "ROBOTS",     "Tap to play", "Nubo's wall is coming down!",
                         "LEVEL UP",   "GAME OVER"};
  long score = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform.graphics.RedrawWhole();
    state.ResumeTiming();
    platform.graphics.BeginFrame();
    for (int i = 0; i < 8; ++i) DrawText(*game, 320, 120 + 90 * i, lines[i], kTitleStyle);
    DrawText(*game, 320, 40, std::to_string(score += 10), kTitleStyle);
    platform.graphics.EndFrame();
  }
  state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(BM_OutlinedTextDrawn)->Unit(benchmark::kMicrosecond);

// The frame in which the main menu gives way to the endless game and the one after: the old
// scene's entities end, the new layout is built and drawn for the first time. Both are shown
// as play shows them: the canvas draws each where it differs from the frame before.
void BM_SceneSwitchMenuToGame(benchmark::State& state) {
  Platform platform;
  std::unique_ptr<Game> game = InMainMenu(platform);
  for (auto _ : state) {
    state.PauseTiming();
    game->GotoScene(SCENE_MainMenu);
    for (int i = 0; i < 3; ++i) RunShownFrame(*game);
    state.ResumeTiming();
    game->GotoScene(SCENE_EndlessGame);
    RunShownFrame(*game);
    RunShownFrame(*game);
  }
}
BENCHMARK(BM_SceneSwitchMenuToGame)->Unit(benchmark::kMillisecond);

// From nothing to the first frame drawn: the platform opened on the real assets (fonts, the
// pictures' sizes, the sounds), the game built, the logo drawn and shown.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    Platform platform;
    OpenBenchPlatform(platform, true);
    std::unique_ptr<Game> game = BuildGame(platform);
    game->Start(SCENE_Init);
    RunShownFrame(*game);
    benchmark::DoNotOptimize(game->Scene());
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// Every picture decoded from its file, as a scene switch that gave the texture pages back would
// have to do before the next scene could draw: the pixels are not kept once they are on a page.
void BM_EveryPictureDecoded(benchmark::State& state) {
  for (auto _ : state) {
    Platform platform;
    OpenBenchPlatform(platform, true);
    platform.graphics.WaitForPictures();
  }
}
BENCHMARK(BM_EveryPictureDecoded)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace nubo
