// Real play with the canvas's drawing check on: the game as the program builds it, drawn every
// frame on the processor's canvas, which draws each frame only where it differs from the last
// and, checking, draws it whole as well and compares every pixel (Graphics::DrawingFault). The
// autoplayer is at the controls, as in the program's --autoplay.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "app/Autoplayer.h"
#include "core/GameState.h"
#include "core/Scene.h"

namespace nubo::test {

class CheckedPlay {
 public:
  static constexpr int kButtons = 0, kSlide = 1;
  static const char* ControlName(int control) { return control == kButtons ? "buttons" : "slide"; }

  // From start-up into `firstScene` (the game scene by default; SCENE_Logo: a plain start).
  explicit CheckedPlay(int control, std::uint64_t seed = 12345, int firstScene = SCENE_EndlessGame)
      : game(WholeGame::CheckDrawing{}, seed), player(seed) {
    game->firstScene = firstScene;
    game->controlOverride = control;
    game->Start(SCENE_Init);
  }

  // n frames played by the autoplayer, `first` added to the first frame's input; fails at the
  // first frame whose picture drawn only where it changed differs from the frame drawn whole,
  // naming the frame, the scene, the play state and what drew the pixel.
  ::testing::AssertionResult Frames(long n, const std::vector<InputEvent>& first = {}) {
    for (long i = 0; i < n; ++i)
      if (auto r = Frame(i == 0 ? first : std::vector<InputEvent>{}); !r) return r;
    return ::testing::AssertionSuccess();
  }
  // Frames until `done` holds after one, at most `limit`; fails at a fault or at the limit.
  template <class Done>
  ::testing::AssertionResult Until(Done done, long limit, const char* what) {
    for (long i = 0; i < limit; ++i) {
      if (auto r = Frame({}); !r) return r;
      if (done()) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << what << ": not within " << limit << " frames";
  }
  // Frames until the game is in play (again), as from start-up or after a pause.
  ::testing::AssertionResult InPlay(const char* what = "in play") {
    return Until([&] { return game->g.g_GameState == STATE_PLAY; }, 600, what);
  }
  ::testing::AssertionResult Frame(const std::vector<InputEvent>& extra) {
    events = extra;
    player.Plan(*game, events);
    game->RunFrame(events);
    Graphics& gfx = game.platform.graphics;
    ++drawn;
    partial += gfx.PixelsRedrawn() < static_cast<long>(gfx.ViewWidth()) * gfx.ViewHeight();
    if (std::string fault = gfx.DrawingFault(); !fault.empty())
      return ::testing::AssertionFailure()
             << "frame " << game->Frame() - 1 << " (scene " << SceneName(game->Scene())
             << ", state " << game->g.g_GameState << "): the drawing check failed: " << fault;
    return ::testing::AssertionSuccess();
  }

  WholeGame game;
  Autoplayer player;
  std::vector<InputEvent> events;
  long drawn = 0;    // frames drawn
  long partial = 0;  // of them drawn only where they changed, which the check compared
};

}  // namespace nubo::test
