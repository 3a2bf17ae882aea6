#include "app/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Button.h"
#include "core/FadeOut.h"
#include "core/Game.h"
#include "gameplay/Ball.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerBody.h"
#include "opponents/EnemyBoss.h"
#include "opponents/EnemyRobot.h"
#include "opponents/EnemyUFO.h"

namespace nubo {
namespace {

constexpr double kLeftWall = 32, kRightWall = 608;

// Where a ball crosses height `y` if nothing but the side walls turns it, and after how many
// frames; the bricks are ignored, a good enough guess for the last stretch down to the bat.
bool Landing(const Ball& b, double y, double& x, double& frames) {
  if (b.dy <= 0) return false;
  frames = (y - b.y) / b.dy;
  if (frames < 0) return false;
  const double r = 8;
  const double lo = kLeftWall + r, hi = kRightWall - r, span = hi - lo;
  double p = b.x - lo + b.dx * frames;
  p = std::fmod(p, 2 * span);
  if (p < 0) p += 2 * span;
  x = lo + (p > span ? 2 * span - p : p);
  return true;
}

}  // namespace

double Autoplayer::TargetX(const Game& game) {
  const Player* bat = game.world.Find<Player>();
  if (!bat) return -1;
  double best = std::numeric_limits<double>::max(), target = -1;
  double lowest = -1e9;
  game.world.ForEach<Ball>([&](const Ball& b) {
    double x, t;
    if (Landing(b, bat->y, x, t) && t < best) {
      best = t;
      target = x;
    }
    if (target < 0 && b.y > lowest) {
      lowest = b.y;
      // Nothing falls yet: wait under the lowest ball.
      target = b.x;
    }
  });
  if (target < 0) return -1;
  // With the fire bat and time to spare before the ball comes down, stand under something
  // worth shooting.
  if (game.g.g_BonusFireActive == 1 && best > 90) {
    const Entity* prey = game.world.Find<EnemyUFO>();
    if (!prey) prey = game.world.Find<EnemyBoss>();
    if (!prey) prey = game.world.Find<EnemyRobot>();
    if (prey) target = prey->x;
  }
  // Meet the ball a little off-centre, so it leaves at an angle and does not bounce straight
  // up and down for ever; but never ask the bat into a side wall, where it would not go at all.
  const Box box = bat->Bounds();
  const double half = (box.right - box.left) / 2 + 2;
  return std::clamp(target + (target < 320 ? -12 : 12), kLeftWall + half, kRightWall - half);
}

void Autoplayer::Pointer(std::vector<InputEvent>& out, InputEvent::Type type, double x, double y) {
  InputEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  out.push_back(e);
  pointerX_ = x;
  pointerY_ = y;
  pointerDown_ = type != InputEvent::Type::PointerUp;
}

void Autoplayer::Release(std::vector<InputEvent>& out) {
  if (pointerDown_) Pointer(out, InputEvent::Type::PointerUp, pointerX_, pointerY_);
}

void Autoplayer::Keys(std::vector<InputEvent>& out, bool left, bool right) {
  auto key = [&](Key k, bool& held, bool want) {
    if (held == want) return;
    InputEvent e;
    e.type = want ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = k;
    out.push_back(e);
    held = want;
  };
  key(Key::Left, left_, left);
  key(Key::Right, right_, right);
}

void Autoplayer::Plan(const Game& game, std::vector<InputEvent>& out) {
  ++frames_;
  if (game.Scene() != scene_) {
    scene_ = game.Scene();
    sceneFrames_ = 0;
    tapped_ = false;
    still_ = {};
    if (scene_ == SCENE_MainMenu) {
      // Mostly straight back into a game; now and then a turn through the rest of the menu.
      static const std::vector<std::vector<const char*>> kRoutes = {
          {"BtnMenuPlay"},
          {"BtnOptions", "BtnInfo"},
          {"BtnMenuPlay"},
          {"BtnOptions", "BtnZKW"},
          {"BtnMenuPlay"},
          {"BtnOptions", "BtnMusicOnOff", "BtnMusicOnOff", "BtnMenuControl", "BtnMenuControl",
           "Back", "BtnMenuPlay"},
          {"BtnHighScore"},
      };
      route_ = kRoutes[menuVisits_++ % kRoutes.size()];
      routeStep_ = 0;
      stepFrames_ = 0;
    }
  }
  ++sceneFrames_;
  if (game.Scene() != SCENE_EndlessGame) {
    Keys(out, false, false);
    PlayScreens(game, out);
    return;
  }
  PlayGame(game, out);
}

void Autoplayer::Tap(std::vector<InputEvent>& out, double x, double y) {
  Pointer(out, InputEvent::Type::PointerDown, x, y);
}

void Autoplayer::Key1(std::vector<InputEvent>& out, Key k) {
  InputEvent e;
  e.type = InputEvent::Type::KeyDown;
  e.key = k;
  out.push_back(e);
  keyHeld_ = k;
}

void Autoplayer::Type(std::vector<InputEvent>& out, const std::string& text) {
  InputEvent e;
  e.type = InputEvent::Type::Text;
  e.text = text;
  out.push_back(e);
}

bool Autoplayer::PressButton(const Game& game, const char* name, std::vector<InputEvent>& out) {
  const Entity* button = FindButton(game, name);
  if (!button || !button->visible) return false;
  // A button is pressed as a person would: once it has come to rest on the screen.
  if (still_.e != button || still_.x != button->x || still_.y != button->y) {
    still_ = {button, button->x, button->y, 0};
    return false;
  }
  if (++still_.frames < 10) return false;
  if (button->x < 0 || button->x > 640 || button->y < 0 || button->y > 960) return false;
  Tap(out, button->x, button->y);
  still_ = {};
  return true;
}

void Autoplayer::PlayScreens(const Game& game, std::vector<InputEvent>& out) {
  // Every press lasts one frame.
  Release(out);
  if (keyHeld_ != Key::None) {
    InputEvent up;
    up.type = InputEvent::Type::KeyUp;
    up.key = keyHeld_;
    out.push_back(up);
    keyHeld_ = Key::None;
    return;
  }
  if (FadeInProgress(game)) return;
  const TextDialog& dialog = game.services().dialog;
  if (dialog.IsOpen()) {
    // A score earned a place: a moment to think, then a name, in any script.
    if (sceneFrames_ % 60 != 30) return;
    static const char* const kNames[] = {"Ada", "Zoë", "Łucja", "Ярослав", "春花", "Nubo fan"};
    Type(out, kNames[names_++ % std::size(kNames)]);
    Key1(out, Key::Return);
    sceneFrames_ = 0;  // and a look at the table before tapping on
    return;
  }
  switch (game.Scene()) {
    case SCENE_MainMenu:
      if (routeStep_ >= route_.size()) return;
      // A button that never comes (or refuses) is given up after a while.
      if (++stepFrames_ > 900) {
        ++routeStep_;
        stepFrames_ = 0;
        return;
      }
      if (stepFrames_ > 30 && PressButton(game, route_[routeStep_], out)) {
        ++routeStep_;
        stepFrames_ = 0;
      }
      return;
    case SCENE_Flags:
      if (sceneFrames_ > 60 && !tapped_) tapped_ = PressButton(game, "Next", out);
      return;
    case SCENE_Credits:
    case SCENE_Info:
    case SCENE_GameOver:
    case SCENE_HighScore:
      // Read the screen a while, then tap on.
      if (!tapped_ && sceneFrames_ > 150) {
        Tap(out, 320, 480);
        tapped_ = true;
      }
      return;
    default:
      return;
  }
}

void Autoplayer::PlayGame(const Game& game, std::vector<InputEvent>& out) {
  const Globals& g = game.g;
  const int state = g.g_GameState;
  if (state == STATE_PAUSED) {
    // Paused by a lost focus or an unplugged pad: a moment, then the resume button.
    Release(out);
    Keys(out, false, false);
    if (const Entity* resume = FindButton(game, "ButtonPauseResume");
        resume && ++pausedFrames_ > 60) {
      Tap(out, resume->x, resume->y);
      pausedFrames_ = 0;
    }
    return;
  }
  pausedFrames_ = 0;
  const Player* bat = game.world.Find<Player>();
  const PlayerBody* hero = game.world.Find<PlayerBody>();
  if (!bat || !hero) return;
  using T = InputEvent::Type;

  if (state == STATE_SERVE || state == STATE_CAUGHT) {
    Keys(out, false, false);
    if (!game.world.Exists<Ball>()) return;
    // A short look before each launch, as a person would take.
    if (++launchWait_ < 20) return;
    launchWait_ = 0;
    Release(out);
    // Aim up and a little to the side, alternating, into the thick of the wall.
    const double side = (frames_ / 37) % 2 ? 90 : -90;
    Pointer(out, T::PointerDown, std::clamp(bat->x + side, 60.0, 580.0), 300);
    Pointer(out, T::PointerUp, pointerX_, pointerY_);
    return;
  }
  if (state != STATE_PLAY) {
    Release(out);
    Keys(out, false, false);
    return;
  }
  const double target = TargetX(game);
  if (g.g_GameControllerType == 1) {
    Keys(out, false, false);
    if (!pointerDown_) {
      // Take hold of the hero, then drag.
      Pointer(out, T::PointerDown, hero->x, hero->y);
      return;
    }
    if (target >= 0 && std::abs(target - pointerX_) > 0.5)
      Pointer(out, T::PointerMove, std::clamp(target, 0.0, 640.0), hero->y);
  } else {
    Release(out);
    const double d = target < 0 ? 0 : target - bat->x;
    Keys(out, d<-4, d> 4);
  }
}

}  // namespace nubo
