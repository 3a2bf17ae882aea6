// The screens around the game, run as the program runs them: start-up, then straight into the
// scene under test, with its layout and its entry.
#pragma once

#include "WholeGame.h"
#include "core/FadeOut.h"

namespace nubo::test {

inline void OpenScene(WholeGame& game, int scene) {
  game->firstScene = scene;
  game->Start(SCENE_Init);
}

// Runs frames until the scene's fade-in is over; the number of frames it took.
inline int RunUntilFadedIn(WholeGame& game) {
  int frames = 0;
  while (FadeInProgress(*game) && frames < 200) {
    game.Frames(1);
    ++frames;
  }
  return frames;
}

inline InputEvent PointerUp(double x, double y, int device = 0) {
  InputEvent e = PointerDown(x, y, device);
  e.type = InputEvent::Type::PointerUp;
  return e;
}

inline InputEvent TextTyped(const std::string& text) {
  InputEvent e;
  e.type = InputEvent::Type::Text;
  e.text = text;
  return e;
}

inline InputEvent KeyUp(Key k) {
  InputEvent e = KeyDown(k);
  e.type = InputEvent::Type::KeyUp;
  return e;
}

}  // namespace nubo::test
