// Autoplayer: a player built into the program for tests, soak runs and benchmarks. It acts only
// through input events, exactly as a person or an --input script would, so a run it plays can be
// recorded and replayed without it. In the game it launches the ball, then follows the ball that
// will land first with the bat: dragging the hero in slide control, holding the bottom-band keys
// in button control. Around the game it plays the whole loop for ever: it presses Play in the
// menu, types a name when a score earns a place, taps through the screens, and now and then
// takes a turn through the options page, the credits, the information and the high scores.
#pragma once

#include <string>
#include <vector>

#include "platform/Input.h"

namespace nubo {

class Entity;
class Game;

class Autoplayer {
 public:
  // Appends this frame's events, decided from what the game shows now.
  void Plan(const Game& game, std::vector<InputEvent>& out);
  // The x the bat should be at, or a negative number when there is nothing to follow.
  static double TargetX(const Game& game);

 private:
  void PlayGame(const Game& game, std::vector<InputEvent>& out);
  void PlayScreens(const Game& game, std::vector<InputEvent>& out);
  // Presses the button of that kind name once it stands still on screen; true when pressed.
  bool PressButton(const Game& game, const char* name, std::vector<InputEvent>& out);
  void Tap(std::vector<InputEvent>& out, double x, double y);
  void Key1(std::vector<InputEvent>& out, Key k);
  void Type(std::vector<InputEvent>& out, const std::string& text);
  void Pointer(std::vector<InputEvent>& out, InputEvent::Type type, double x, double y);
  void Keys(std::vector<InputEvent>& out, bool left, bool right);
  void Release(std::vector<InputEvent>& out);

  bool pointerDown_ = false;
  double pointerX_ = 0, pointerY_ = 0;
  bool left_ = false, right_ = false;
  long frames_ = 0;
  int launchWait_ = 0;

  // Around the game: the scene it is in and for how long, and the buttons still to press on
  // this visit of the menu, in turn.
  int scene_ = -1;
  long sceneFrames_ = 0;
  long menuVisits_ = 0, names_ = 0;
  std::vector<const char*> route_;
  std::size_t routeStep_ = 0;
  long stepFrames_ = 0;
  int pausedFrames_ = 0;
  bool tapped_ = false;
  Key keyHeld_ = Key::None;
  struct Still {
    const Entity* e = nullptr;
    double x = 0, y = 0;
    int frames = 0;
  } still_;
};

}  // namespace nubo
