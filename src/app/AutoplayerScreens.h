// The autoplayer around the game: it walks the screens for ever. It presses Play in the menu,
// answers the menu's questions and picks the daily reward, types a name when a score earns a
// place, taps through the screens, and now and then takes a turn through the options page, the
// credits, the information and the high scores. It presses a button only once the button has
// come to rest on the screen, as a person would, and every press lasts one frame.
//
// Used by the Autoplayer (app/Autoplayer.h), which hands it every scene's frames but the game's.
#pragma once

#include <cstddef>
#include <vector>

#include "app/AutoplayerHands.h"
#include "platform/Input.h"

namespace nubo {

class Entity;
class Game;

namespace autoplay {

class Screens {
 public:
  // A scene begins: a fresh look at it, and in the menu the buttons to press on this visit.
  void EnterScene(int scene);
  // This frame's events in a scene other than the game's.
  void Step(const Game& game, Hands& hands, std::vector<InputEvent>& out);

 private:
  // Presses the button of that kind name once it stands still on screen; true when pressed.
  bool PressButton(const Game& game, const char* name, Hands& hands, std::vector<InputEvent>& out);
  // Taps the entity once it stands still on screen; true when tapped.
  bool PressWhenStill(const Entity* e, Hands& hands, std::vector<InputEvent>& out);
  // What holds the menu up before its buttons can be pressed: a question to answer, the daily
  // reward to pick. True while it does.
  bool ClearMenuPopUps(const Game& game, Hands& hands, std::vector<InputEvent>& out);
  void WalkMenu(const Game& game, Hands& hands, std::vector<InputEvent>& out);

  // The scene it is in and for how long, and the buttons still to press on this visit of the
  // menu, in turn.
  long sceneFrames_ = 0;
  std::size_t menuVisits_ = 0, names_ = 0;
  std::vector<const char*> route_;
  std::size_t routeStep_ = 0;
  long stepFrames_ = 0;
  bool tapped_ = false;
  bool rewardPicked_ = false;
  struct Still {
    const Entity* e = nullptr;
    double x = 0, y = 0;
    int frames = 0;
  } still_;
};

}  // namespace autoplay
}  // namespace nubo
