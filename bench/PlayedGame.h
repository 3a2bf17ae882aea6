// An endless game played by the autoplayer from its start, up to a moment, without drawing; then
// frame by frame, drawn and shown, in the halves a benchmark times apart.
#pragma once

#include <memory>
#include <vector>

#include "BenchPlatform.h"
#include "app/Autoplayer.h"
#include "app/GameSetup.h"
#include "core/Game.h"
#include "platform/Platform.h"

namespace nubo {

struct PlayedGame {
  // With a window size, shown in a window of that size (OpenBenchPlatform).
  PlayedGame(long frames, std::uint64_t seed, int windowW = 0, int windowH = 0) {
    OpenBenchPlatform(platform, true, windowW, windowH);
    platform.system.Rng().Seed(seed);
    game = BuildGame(platform);
    game->firstScene = SCENE_EndlessGame;
    game->Start(SCENE_Init);
    platform.graphics.SetSkipDrawing(true);
    for (long f = 0; f < frames; ++f) Frame();
    platform.graphics.SetSkipDrawing(false);
  }
  // The whole of one frame.
  void Frame() {
    Update();
    Show();
    End();
  }
  // The autoplayer's move and the game's update.
  void Update() {
    events.clear();
    player.Plan(*game, events);
    game->Update(events);
  }
  // The frame drawn and shown: what it costs on the canvas.
  void Show() {
    game->Draw();
    platform.graphics.EndFrame();
  }
  void End() { game->EndFrame(); }

  Platform platform;
  std::unique_ptr<Game> game;
  Autoplayer player;
  std::vector<InputEvent> events;
};

}  // namespace nubo
