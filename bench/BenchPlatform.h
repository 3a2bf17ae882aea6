// Opens a headless platform on the real assets, without storage, for a benchmark, or stops the
// run saying why; and runs a frame the way the program does.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Game.h"
#include "platform/Input.h"
#include "platform/Platform.h"

namespace nubo {

// With a window size, the canvas shows each frame in a window of that size, of SDL's offscreen
// driver unless another is asked for: the field letter-boxed and stretched into it.
inline void OpenBenchPlatform(Platform& platform, bool draw, int windowW = 0, int windowH = 0) {
  PlatformConfig c;
  c.window = windowW > 0 && windowH > 0;
  c.draw = draw;
  if (c.window) {
    if (!std::getenv("SDL_VIDEODRIVER")) {
#if defined(_WIN32)
      _putenv_s("SDL_VIDEODRIVER", "offscreen");
#else
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
#endif
    }
    c.renderer = "software";
    c.windowWidth = windowW;
    c.windowHeight = windowH;
  }
  std::string error;
  if (!platform.Open(c, error)) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    std::exit(1);
  }
  // A benchmark never reads or writes the player's save file.
  platform.system.SetStorageDir("");
}

// The canvas only lists a frame's drawings in Draw and draws them as the frame is shown, so a
// frame that stops at Draw has cost next to nothing yet: this one is shown before it ends.
inline void RunShownFrame(Game& game, const std::vector<InputEvent>& events = {}) {
  game.Update(events);
  game.Draw();
  game.graphics().EndFrame();
  game.EndFrame();
}

}  // namespace nubo
