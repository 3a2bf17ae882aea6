// A fresh headless game for a test: its own platform (no window, no sound device, no drawing
// unless asked, no storage folder), the real assets, a fixed seed, and frames run one at a time.
// It holds only what the test hands it (scenes, kinds, services), so a layer's tests build that
// layer and those below it; tests/WholeGame.h builds the game the program plays.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "core/KindRegistry.h"
#include "platform/Platform.h"

namespace nubo::test {

struct NoScenes : SceneSetup {
  void Enter(Game&, int) override {}
};

class HeadlessGame {
 public:
  // Hands the game the services its layer's code asks for (Game::Provide).
  using Provider = std::function<void(Game&)>;

  explicit HeadlessGame(bool draw = false, std::unique_ptr<SceneSetup> scenes = nullptr,
                        KindRegistry kinds = {}, const Provider& provide = {},
                        std::uint64_t seed = 12345)
      : HeadlessGame(PlatformOnly{}, draw, seed) {
    game = std::make_unique<Game>(platform, std::move(scenes), std::move(kinds));
    if (provide) provide(*game);
  }
  ~HeadlessGame() { game.reset(); }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  Game& operator*() { return *game; }
  Game* operator->() { return game.get(); }
  void Frames(int n, const std::vector<InputEvent>& first = {}) {
    for (int i = 0; i < n; ++i) game->RunFrame(i == 0 ? first : std::vector<InputEvent>{});
  }

  Platform platform;
  std::unique_ptr<Game> game;

 protected:
  // The platform alone, opened and seeded: the caller builds the game on it. checkDrawing:
  // every frame the canvas draws only where it changed is drawn whole as well and compared
  // (Graphics::DrawingFault).
  struct PlatformOnly {};
  HeadlessGame(PlatformOnly, bool draw, std::uint64_t seed, bool checkDrawing = false) {
    PlatformConfig c;
    c.window = false;
    c.draw = draw;
    c.checkDrawing = checkDrawing;
    std::string error;
    if (!platform.Open(c, error)) ADD_FAILURE() << error;
    // No storage: nothing a test does reaches the player's own save file. A test that needs a
    // file sets a temporary folder.
    platform.system.SetStorageDir("");
    platform.system.Rng().Seed(seed);
  }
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
