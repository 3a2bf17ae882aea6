// A fresh headless game for a test: its own platform (no window, no sound device, no drawing
// unless asked, no storage folder), the real assets, a fixed seed, and frames run one at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/PlayStats.h"
#include "core/Game.h"
#include "platform/Platform.h"

namespace nubo::test {

struct NoScenes : SceneSetup {
  void Enter(Game&, int) override {}
};

class HeadlessGame {
 public:
  explicit HeadlessGame(bool draw = false, std::unique_ptr<SceneSetup> scenes = nullptr,
                        std::uint64_t seed = 12345) {
    PlatformConfig c;
    c.window = false;
    c.draw = draw;
    std::string error;
    if (!platform.Open(c, error)) ADD_FAILURE() << error;
    // No storage: nothing a test does reaches the player's own save file. A test that needs a
    // file sets a temporary folder.
    platform.system.SetStorageDir("");
    platform.system.Rng().Seed(seed);
    game = BuildGame(platform, std::move(scenes));
    game->listener = &stats;
  }
  ~HeadlessGame() { game.reset(); }

  Game& operator*() { return *game; }
  Game* operator->() { return game.get(); }
  void Frames(int n, const std::vector<InputEvent>& first = {}) {
    for (int i = 0; i < n; ++i) game->RunFrame(i == 0 ? first : std::vector<InputEvent>{});
  }

  Platform platform;
  PlayStats stats;  // counted from the game's events, as the program's report counts them
  std::unique_ptr<Game> game;
};

inline InputEvent PointerDown(double x, double y, int device = 0) {
  InputEvent e;
  e.type = InputEvent::Type::PointerDown;
  e.x = x;
  e.y = y;
  e.device = device;
  return e;
}

inline InputEvent KeyDown(Key k) {
  InputEvent e;
  e.type = InputEvent::Type::KeyDown;
  e.key = k;
  return e;
}

// A key pressed and let go within one frame: pressed in that frame, held in none after it.
inline std::vector<InputEvent> KeyTap(Key k) {
  InputEvent up = KeyDown(k);
  up.type = InputEvent::Type::KeyUp;
  return {KeyDown(k), up};
}

}  // namespace nubo::test
