// Autoplayer: a player built into the program for tests, soak runs and benchmarks. It acts only
// through input events, exactly as a person or an --input script would, so a run it plays can be
// recorded and replayed without it, and it decides from what the game shows alone, so the same
// seed plays the same game.
//
// In the game it plays as a good player does: it meets the ball that comes down first where the
// bounce sends it into a brick it can break (or through an opponent it can hurt), following each
// possible bounce past the walls and the gold bricks, and never straight up and down; it aims
// each launch the same way. With time to spare before the ball comes down it catches the bonuses
// worth having, and while the bat shoots it stands where its bullets meet an opponent: under a
// robot or a boss, and where the UFO will be when the bullet gets there. A wall that gives
// nothing for a long while makes it try other bounces. It moves the bat by dragging the hero in
// slide control and by holding the arrow keys in button control.
//
// Around the game it plays the whole loop for ever: it presses Play in the menu, types a name
// when a score earns a place, taps through the screens, and now and then takes a turn through
// the options page, the credits, the information and the high scores.
//
// Started from the beginning it is a demo, and a demo has to show the end of a game too: each
// game it plays well for a span of play its seed chooses for that game (a few minutes mostly,
// now and then long enough for the boss wave, and now and then for the UFO), then lets the ball
// go by, the bat arriving just short of it, until the game's own rules take the last life.
// Started in the play scene it plays on as well as it can, for the long runs and the benchmarks.
// Its choices come from the seed alone, never from the game's generator, so a game plays the
// same up to the end of its span whatever the span is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Input.h"

namespace nubo {

class Entity;
class Game;

class Autoplayer {
 public:
  // The seed is the run's: it chooses how long each game of the demo lasts.
  explicit Autoplayer(std::uint64_t seed = 0) : seed_(seed) {}

  // Appends this frame's events, decided from what the game shows now.
  void Plan(const Game& game, std::vector<InputEvent>& out);
  // Where the bat is going this frame, or a negative number when there is nothing to follow.
  double BatGoal(const Game& game) const;
  // Frames of play the demo gives its game number `game` (0 first) before it lets the ball go.
  static long DemoSpan(std::uint64_t seed, long game);

 private:
  // Where the bat goes once the demo's span is over: just short of the ball that comes down
  // first, or a negative number when none is coming down.
  double MissGoal(const Game& game) const;
  void PlayGame(const Game& game, std::vector<InputEvent>& out);
  void LaunchAimed(const Game& game, std::vector<InputEvent>& out);
  // A deterministic spread of extra worth for the shots of a wall that has given nothing for a
  // while: 0 while the play goes well.
  double Variety(int candidate) const;
  void PlayScreens(const Game& game, std::vector<InputEvent>& out);
  // Presses the button of that kind name once it stands still on screen; true when pressed.
  bool PressButton(const Game& game, const char* name, std::vector<InputEvent>& out);
  // Taps the entity once it stands still on screen; true when tapped.
  bool PressWhenStill(const Entity* e, std::vector<InputEvent>& out);
  // What holds the menu up before its buttons can be pressed: a question to answer, the daily
  // reward to pick. True while it does.
  bool ClearMenuPopUps(const Game& game, std::vector<InputEvent>& out);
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
  // Frames of play since the score or the line count last moved, and the shots taken meanwhile.
  long quiet_ = 0;
  long long lastScore_ = -1;
  int lastLines_ = -1;
  long shots_ = 0;
  bool falling_ = false;

  // The demo: whether this run is one (decided at its first frame), the games it has begun, and
  // the frames of play left in this one before it lets the ball go.
  std::uint64_t seed_ = 0;
  int demo_ = -1;
  long games_ = 0;
  long span_ = -1;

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
  bool rewardPicked_ = false;
  Key keyHeld_ = Key::None;
  struct Still {
    const Entity* e = nullptr;
    double x = 0, y = 0;
    int frames = 0;
  } still_;
};

}  // namespace nubo
