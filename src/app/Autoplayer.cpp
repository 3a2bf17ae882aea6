#include "app/Autoplayer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/Button.h"
#include "core/FadeOut.h"
#include "core/Game.h"
#include "gameplay/Ball.h"
#include "gameplay/Block.h"
#include "gameplay/Bonus.h"
#include "gameplay/Brick.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerBody.h"
#include "opponents/EnemyBoss.h"
#include "opponents/EnemyRobot.h"
#include "opponents/EnemyRobotBoss.h"
#include "opponents/EnemyUFO.h"
#include "rewards/DailyReward.h"
#include "rewards/DailyRewardBlock1.h"
#include "rewards/DailyRewardBlock2.h"
#include "rewards/DailyRewardBlock3.h"
#include "text/MessageBox.h"
#include "text/MessageBoxCancel.h"

namespace nubo {
namespace {

constexpr double kLeftWall = 32, kRightWall = 608;
constexpr double kColumnWidth = 64;  // the wall's nine columns, from the left wall on
constexpr double kBallHalf = 8;      // half the ball's collision box
constexpr double kBatStep = 5;       // button control: the bat's step a frame
constexpr double kBatWallLook = 4;   // button control: a wall this near stops the bat
constexpr double kBulletSpeed = 8;   // a bat bullet climbs this far a frame
constexpr double kMuzzleAbove = 10;  // and starts this far above the bat
constexpr double kShotEvery = 7.5;   // frames between two bullets of the firing bat
constexpr double kBonusFall = 2;     // a bonus falls this far a frame
constexpr double kBonusHalf = 18;    // half its collision box
constexpr int kShotHorizon = 240;    // frames of flight a bounce is followed for
constexpr int kQuietFrames = 600;    // play this long with nothing broken: try other bounces
constexpr double kMissBy = 24;       // the demo's bat ends this far short of a ball it lets go
constexpr double kLaunchTop = 64, kLaunchBottom = 720;
constexpr double kPi = std::numbers::pi;

// The wall as the autoplayer reads it each frame: every brick's box by column, the opponents a
// passing ball hurts now, and the underside of the top wall.
struct WallView {
  struct Piece {
    Box box;
    int code = 0;
    int hit = 0;
  };
  std::array<std::vector<Piece>, 9> columns;
  std::vector<Box> prey;
  double top = 0;

  static int Column(double x) {
    return std::clamp(static_cast<int>(std::floor((x - kLeftWall) / kColumnWidth)), 0, 8);
  }
  const Piece* At(const Box& b) const {
    for (int c = Column(b.left); c <= Column(b.right - 0.001); ++c)
      for (const Piece& p : columns[c])
        if (p.box.Overlaps(b)) return &p;
    return nullptr;
  }
  // The bullets a stream from the bat at x spends on the bricks between the heights `from`
  // and `to` before one gets through; a gold brick lets none through.
  double BulletsToClear(double x, double from, double to) const {
    double n = 0;
    for (const Piece& p : columns[Column(x)]) {
      if (!(p.box.left <= x && x < p.box.right && p.box.top < from && p.box.bottom > to)) continue;
      if (p.code == BRICK_GOLD) return 1e9;
      n += p.code == BRICK_SILVER ? 2 - p.hit : p.code == BRICK_SPINNER ? 5 - p.hit : 1;
    }
    return n;
  }
};

bool Hurtable(const Opponent& o) {
  return o.status == 2 && o.Standing() && o.robot_invulnerable == 0 && o.attack == 0;
}

WallView ReadWall(const Game& game) {
  WallView w;
  game.world.ForEach<Brick>([&](const Brick& b) {
    w.columns[WallView::Column(b.x)].push_back({b.Bounds(), b.code, b.hit});
  });
  game.world.ForEach<Block>([&](const Block& b) {
    const Box box = b.Bounds();
    // The top wall; the side walls stand taller than wide and the safe floor lies low.
    if (box.Width() > box.Height() && box.bottom < 480) w.top = std::max(w.top, box.bottom);
  });
  auto prey = [&](const Opponent& o) {
    if (Hurtable(o)) w.prey.push_back(o.Bounds());
  };
  game.world.ForEach<EnemyRobot>(prey);
  game.world.ForEach<EnemyRobotBoss>(prey);
  game.world.ForEach<EnemyBoss>(prey);
  return w;
}

bool Breaks(const WallView::Piece& p) {
  if (p.code == BRICK_GOLD) return false;
  return p.code != BRICK_SILVER || p.hit >= 1;
}

Box BallBox(double x, double y) {
  return {x - kBallHalf, y - kBallHalf, x + kBallHalf, y + kBallHalf};
}

// A ball's flight as the autoplayer foresees it.
struct Flight {
  double worth = 0;     // what it does: a broken brick is worth most, and sooner more
  bool breaks = false;  // it breaks a brick on the way
  double x = 0;         // where it comes back down to the bat
  double dx = 0;        // and which way it is going then
  int frames = -1;      // the frames to run before the one in which it meets the bat; -1: later
};

// Follows a ball at (x, y) moving (dx, dy) a frame, frame by frame as the ball moves: off the side
// walls, the top and the bricks (through the ones it breaks, under the fireball), through the
// opponents it hurts on the way, back down to the bat's line `line` (or, without `back`, only up to
// the first brick it breaks). The wall is taken as it stands: a brick broken on the way still
// turns the ball, as it does in the frame it breaks.
Flight Follow(const WallView& w, double x, double y, double dx, double dy, double line,
              bool fireball, bool back = true) {
  Flight fl;
  unsigned hurt = 0;
  for (int f = 0; f < kShotHorizon; ++f) {
    // The ball meets the bat in the frame whose step would carry it onto the bat.
    if (dy > 0 && y + dy > line) {
      fl.x = x;
      fl.dx = dx;
      fl.frames = f;
      if (!fl.breaks) fl.worth -= f * 0.5;
      return fl;
    }
    for (int probe = 0; probe < 2; ++probe) {
      double& d = probe == 0 ? dx : dy;
      const WallView::Piece* p = w.At(probe == 0 ? BallBox(x + dx, y) : BallBox(x, y + dy));
      if (!p) continue;
      if (Breaks(*p)) {
        if (!fl.breaks) {
          fl.breaks = true;
          // A bomb takes its neighbours along, an electric brick its row.
          const double more = p->code == BRICK_BOMB ? 150 : p->code == BRICK_ELECTRIC ? 100 : 0;
          fl.worth += 1000 - f + more;
          if (!back) return fl;
        }
        if (fireball) continue;
      } else if (p->code == BRICK_SILVER && !fl.breaks) {
        fl.worth += 30;
      }
      d = -d;
    }
    if (y + dy - kBallHalf < w.top) dy = -dy;
    if (x + dx - kBallHalf < kLeftWall || x + dx + kBallHalf > kRightWall) dx = -dx;
    x += dx;
    y += dy;
    for (std::size_t i = 0; i < w.prey.size() && i < 32; ++i)
      if (!(hurt & (1u << i)) && w.prey[i].Overlaps(BallBox(x, y))) {
        hurt |= 1u << i;
        if (!fl.breaks) fl.worth += 400;
      }
  }
  return fl;
}

// The opponent to shoot at while the bat fires: of the robots, the one the bullets bring down
// soonest, since a robot that a bullet finishes is the hardest kill of all; a boss of the wave
// only when no robot is about. Negative when none can be reached.
double QuarryX(const Game& game, const WallView& w, double muzzle) {
  const Opponent* best = nullptr;
  double soonest = 0;
  auto consider = [&](const Opponent& o) {
    if (o.status != 2) return;
    const double cost = w.BulletsToClear(o.x, muzzle, o.y) + o.energy;
    if (cost >= 1e9) return;
    if (!best || cost < soonest) {
      best = &o;
      soonest = cost;
    }
  };
  game.world.ForEach<EnemyRobot>(consider);
  if (!best) {
    game.world.ForEach<EnemyRobotBoss>(consider);
    game.world.ForEach<EnemyBoss>(consider);
  }
  return best ? best->x : -1;
}

// Where the bat must stand for its bullets to meet the UFO: where the UFO will be when the
// first bullet that can count gets to it, having cut its way up through the bricks of that
// column, and the bat having got there. Negative when the UFO cannot be hit.
template <class FramesTo>
double UfoLead(const EnemyUFO& ufo, const WallView& w, double muzzle, double bat,
               FramesTo frames_to) {
  if (ufo.Leaving()) return -1;
  const int ready = ufo.ufo_get_hit ? ufo.robot_invulnerable : 0;
  PathFollower f = ufo.follower;
  for (int k = 1; k < 400; ++k) {
    f.Advance();
    const Point p = f.Position();
    if (k < ready) continue;
    const double cut = w.BulletsToClear(p.x, muzzle, p.y);
    if (cut >= 1e9) continue;
    const double climb = (muzzle - p.y) / kBulletSpeed + kShotEvery * (cut + 0.5);
    if (k >= climb + frames_to(bat, p.x)) return p.x;
  }
  return -1;
}

bool PreyAbout(const Game& game) {
  const EnemyUFO* ufo = game.world.Find<EnemyUFO>();
  return (ufo && !ufo->Leaving()) || game.world.Exists<EnemyRobot>() ||
         game.world.Exists<EnemyRobotBoss>() || game.world.Exists<EnemyBoss>();
}

// What catching a falling bonus is worth now; shooting an opponent is worth 100.
double BonusWorth(const Game& game, int kind, bool prey) {
  const Globals& g = game.g;
  const bool firing = g.g_BonusFireTimer > 0;
  switch (kind) {
    case BonusFire:
      // Six hits on the UFO, two seconds apart, outlast one fire bonus: a second one keeps
      // the bat shooting.
      return prey ? 150 : 45;
    case BonusLive:
      return 120;
    case BonusSafe:
      return 60;
    case BonusEnlarge:
      return 50;
    case BonusMultiBall:
    case BonusFireBall:
      return 40;
    case BonusReduceSpeed:
      return 10 + 10 * std::max(0.0, g.g_BallSpeed - 5);
    case BonusCapture:
      // It would put the fire out.
      return firing && prey ? 0 : 30;
    default:
      return 0;
  }
}

std::uint32_t Mix(std::uint32_t v) {
  v ^= v >> 16;
  v *= 0x7feb352dU;
  v ^= v >> 15;
  v *= 0x846ca68bU;
  v ^= v >> 16;
  return v;
}

}  // namespace

long Autoplayer::DemoSpan(std::uint64_t seed, long game) {
  const std::uint32_t h = Mix(static_cast<std::uint32_t>(seed) ^
                              Mix(static_cast<std::uint32_t>(seed >> 32) +
                                  0x9e3779b9U * static_cast<std::uint32_t>(game + 1)));
  // Seconds of play: a short game, one that sees the first boss wave (some four minutes in), or
  // one that climbs to the UFO's lines (some thirteen minutes in).
  struct Range {
    long from, to;
  };
  const std::uint32_t kind = h % 100;
  const Range r = kind < 30 ? Range{90, 240} : kind < 75 ? Range{300, 600} : Range{900, 1200};
  const long within = static_cast<long>((h / 100) % 1000);
  return (r.from + (r.to - r.from) * within / 999) * kSceneFrameRate;
}

double Autoplayer::MissGoal(const Game& game) const {
  const Player* bat = game.world.Find<Player>();
  if (!bat) return -1;
  const bool slide = game.g.g_GameControllerType == 1;
  const Box box = bat->Bounds();
  const double half = (box.right - box.left) / 2;
  const double lo = kLeftWall + half + (slide ? 1 : kBatWallLook);
  const double hi = kRightWall - half - (slide ? 1 : kBatWallLook);
  const double line = box.top - kBallHalf;
  const WallView w = ReadWall(game);
  int soon = INT_MAX;
  Flight first;
  game.world.ForEach<Ball>([&](const Ball& b) {
    if (b.AtRest()) return;
    const Flight fl = Follow(w, b.x, b.y, b.dx, b.dy, line, game.g.g_BonusBallFireBallActive == 1);
    if (fl.frames >= 0 && fl.frames < soon) {
      soon = fl.frames;
      first = fl;
    }
  });
  if (soon == INT_MAX) return -1;
  // A near miss: the bat goes for the ball and ends beside it, on the side it comes from, the
  // ball going away from it; where a wall leaves no room, on the other side.
  const double gap = half + kBallHalf + kMissBy;
  const bool fromLeft = first.dx != 0 ? first.dx > 0 : bat->x <= first.x;
  const double near = fromLeft ? first.x - gap : first.x + gap;
  const double far = fromLeft ? first.x + gap : first.x - gap;
  if (near >= lo && near <= hi) return near;
  return std::clamp(far, lo, hi);
}

double Autoplayer::Variety(int candidate) const {
  if (quiet_ < kQuietFrames) return 0;
  const std::uint32_t h = Mix(static_cast<std::uint32_t>(shots_ * 7919 + candidate));
  return (h % 1000) * 1.5;
}

double Autoplayer::BatGoal(const Game& game) const {
  const Player* bat = game.world.Find<Player>();
  if (!bat) return -1;
  const Globals& g = game.g;
  const bool slide = g.g_GameControllerType == 1;
  const bool fireball = g.g_BonusBallFireBallActive == 1;
  const Box box = bat->Bounds();
  const double half = (box.right - box.left) / 2;
  const double reach = half - 4;  // the farthest from its middle the bat is sure to meet a ball
  // How far the bat can go: button control stops it a little short of the walls.
  const double lo = kLeftWall + half + (slide ? 1 : kBatWallLook);
  const double hi = kRightWall - half - (slide ? 1 : kBatWallLook);
  const double line = box.top - kBallHalf;
  auto frames_to = [&](double from, double to) {
    const double d = std::abs(to - from);
    return slide ? (d > 0.5 ? 1.0 : 0.0) : std::ceil(d / kBatStep - 0.5);
  };
  // Frames the bat needs from `from` to meet a ball coming down at `at`.
  auto frames_to_meet = [&](double from, double at) {
    if (slide) return 1.0;
    return std::ceil(std::max(0.0, std::abs(at - from) - reach) / kBatStep);
  };
  const WallView w = ReadWall(game);

  // The ball to meet: the one that comes down first of those the bat can still reach (with
  // several in play, one out of reach is let go for the others).
  double meet = -1, soon = 0;
  bool falling = false, reachable = false;
  const Ball* urgent = nullptr;
  game.world.ForEach<Ball>([&](const Ball& b) {
    if (b.AtRest()) return;
    const Flight fl = Follow(w, b.x, b.y, b.dx, b.dy, line, fireball);
    const double t = fl.frames < 0 ? kShotHorizon : fl.frames;
    const double at = fl.frames < 0 ? b.x : fl.x;
    const bool can = frames_to_meet(bat->x, at) <= t + 1;
    if (urgent && reachable && !can) return;
    if (urgent && reachable == can && t >= soon) return;
    urgent = &b;
    reachable = can;
    // Below the wall a falling ball goes where it is foreseen to; above it, a brick or an
    // opponent's throw may yet turn it.
    falling = b.dy > 0 && !fl.breaks;
    soon = t;
    meet = at;
  });
  if (!urgent) return -1;
  const double moves = soon + 1;  // the bat moves in this frame too

  // Close to the bat, the bounce: of the places the bat can still reach, the one that sends the
  // ball where it does the most, never straight back up, and in button control never where the
  // bat could not get to again in time.
  double goal = std::clamp(meet, lo, hi);
  const int window = slide ? 1 : 14;
  if (falling && soon <= window && g.g_BonusBallCaptureActive == 0) {
    const bool enlarged = bat->Enlarged();
    double best = -1e18;
    int candidate = 0;
    auto consider = [&](double x) {
      if (x < lo || x > hi) return;
      const double offset = meet - x;
      if (std::abs(offset) > reach) return;
      const double angle = Ball::BatBounceAngle(offset, enlarged);
      const double a = angle * kPi / 180;
      const Flight fl = Follow(w, meet, line, std::cos(a) * urgent->bspd,
                               -std::sin(a) * urgent->bspd, line, fireball, !slide);
      double worth = fl.worth - 2 * std::abs(offset) + Variety(candidate++);
      if (std::abs(angle - 90) < 4) worth -= 300;
      if (fl.frames >= 0 && frames_to_meet(x, fl.x) > fl.frames - 1) worth -= 1500;
      if (worth > best) {
        best = worth;
        goal = x;
      }
    };
    if (slide) {
      for (double o = -reach; o <= reach; o += 2) consider(meet - o);
    } else {
      const int k = static_cast<int>(moves);
      for (int i = -k; i <= k; ++i) consider(bat->x + i * kBatStep);
    }
  }

  // With time to spare: a bonus worth catching, or a place to shoot from. A ball still in the
  // wall may come down sooner than foreseen.
  const double margin = (slide ? 4 : 10) + (falling ? 0 : 10);
  auto affordable = [&](double x, double arrive) {
    return std::max(arrive, frames_to(bat->x, x)) + frames_to_meet(x, goal) <= moves - margin;
  };
  const bool prey = PreyAbout(game);
  double bestWorth = 0, bestX = goal;
  game.world.ForEach<Bonus>([&](const Bonus& b) {
    const double worth = BonusWorth(game, b.kind, prey);
    if (worth <= bestWorth) return;
    // It is caught while it passes the bat.
    if (b.y - kBonusHalf > box.bottom) return;
    const double arrive = std::max(0.0, (box.top - kBonusHalf - b.y) / kBonusFall);
    if (frames_to(bat->x, b.x) > arrive + 20) return;
    if (!affordable(b.x, arrive) && !(arrive < moves && std::abs(b.x - goal) < half)) return;
    bestWorth = worth;
    bestX = std::clamp(b.x, lo, hi);
  });
  if (g.g_BonusFireTimer > 0 && bestWorth < 100) {
    const double muzzle = bat->y - kMuzzleAbove;
    double aim = -1;
    if (const EnemyUFO* ufo = game.world.Find<EnemyUFO>())
      aim = UfoLead(*ufo, w, muzzle, bat->x, frames_to);
    if (aim < 0) aim = QuarryX(game, w, muzzle);
    if (aim >= 0 && affordable(std::clamp(aim, lo, hi), 0)) bestX = std::clamp(aim, lo, hi);
  }
  return bestX;
}

void Autoplayer::LaunchAimed(const Game& game, std::vector<InputEvent>& out) {
  const Ball* ball = nullptr;
  game.world.ForEach<Ball>([&](const Ball& b) {
    if (!ball) ball = &b;
  });
  const Player* bat = game.world.Find<Player>();
  if (!ball || !bat) return;
  const WallView w = ReadWall(game);
  const double line = bat->Bounds().top - kBallHalf;
  // The launch goes towards the pointer: try the angles the launch area allows and send the
  // ball where it does the most.
  const double speed = std::max(1.0, game.g.g_BallSpeed);
  const bool buttons = game.g.g_GameControllerType == 0;
  double best = -1e18, px = -1, py = -1;
  int candidate = 0;
  for (double a = 25; a <= 155; a += 2.5) {
    const double c = std::cos(a * kPi / 180), s = std::sin(a * kPi / 180);
    double r = (ball->y - 400) / s;
    if (ball->x + r * c < 2) r = (2 - ball->x) / c;
    if (ball->x + r * c > 638) r = (638 - ball->x) / c;
    const double x = ball->x + r * c, y = ball->y - r * s;
    if (!(y > kLaunchTop + 1 && y < kLaunchBottom - 1)) continue;
    const Flight fl = Follow(w, ball->x, ball->y, c * speed, -s * speed, line,
                             game.g.g_BonusBallFireBallActive == 1, buttons);
    double worth = fl.worth + Variety(candidate++);
    // In button control, not where the bat could not follow.
    if (buttons && fl.frames >= 0 && std::abs(fl.x - bat->x) - 40 > kBatStep * (fl.frames - 1))
      worth -= 1500;
    if (std::abs(a - 90) < 4) worth -= 300;
    if (worth > best) {
      best = worth;
      px = x;
      py = y;
    }
  }
  if (px < 0) {
    px = bat->x;
    py = 400;
  }
  using T = InputEvent::Type;
  Release(out);
  Pointer(out, T::PointerDown, px, py);
  Pointer(out, T::PointerUp, px, py);
  ++shots_;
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
  if (demo_ < 0) demo_ = game.firstScene != SCENE_EndlessGame;
  if (game.Scene() != scene_) {
    scene_ = game.Scene();
    sceneFrames_ = 0;
    tapped_ = false;
    still_ = {};
    if (scene_ == SCENE_EndlessGame) span_ = demo_ ? DemoSpan(seed_, games_++) : -1;
    if (scene_ == SCENE_MainMenu) {
      // First a look at the information and the credits, so that even a short demo shows
      // every screen; then mostly straight back into a game, now and then a turn through the
      // rest of the menu.
      static const std::vector<std::vector<const char*>> kRoutes = {
          {"BtnOptions", "BtnInfo"},
          {"BtnOptions", "BtnZKW"},
          {"BtnMenuPlay"},
          {"BtnMenuPlay"},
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
  return PressWhenStill(FindButton(game, name), out);
}

bool Autoplayer::PressWhenStill(const Entity* button, std::vector<InputEvent>& out) {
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
      if (ClearMenuPopUps(game, out)) return;
      if (routeStep_ >= route_.size()) {
        // Still in the menu well after the route ended, say a step given up: back out of any
        // page of it and play, so that the demo never stands still.
        if (++stepFrames_ > 300) {
          const Entity* back = FindButton(game, "Back");
          route_ = back && back->visible ? std::vector<const char*>{"Back", "BtnMenuPlay"}
                                         : std::vector<const char*>{"BtnMenuPlay"};
          routeStep_ = 0;
          stepFrames_ = 0;
        }
        return;
      }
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

bool Autoplayer::ClearMenuPopUps(const Game& game, std::vector<InputEvent>& out) {
  if (MessageBoxOpen(game)) {
    // A question (to rate the game, to leave it): declined once its box has settled.
    PressWhenStill(game.world.Find<MessageBoxCancel>(), out);
    return true;
  }
  if (!DailyRewardOpen(game)) {
    rewardPicked_ = false;
    return false;
  }
  // One block of the three, a different one each day; then the panel closes by itself.
  if (!rewardPicked_) {
    const Entity* blocks[] = {game.world.Find<DailyRewardBlock1>(),
                              game.world.Find<DailyRewardBlock2>(),
                              game.world.Find<DailyRewardBlock3>()};
    rewardPicked_ = PressWhenStill(blocks[menuVisits_ % 3], out);
  }
  stepFrames_ = 0;
  return true;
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

  if (g.g_Score != lastScore_ || g.g_LineCounter != lastLines_) {
    lastScore_ = g.g_Score;
    lastLines_ = g.g_LineCounter;
    quiet_ = 0;
  } else if (state == STATE_PLAY) {
    ++quiet_;
  }

  if (state == STATE_SERVE || state == STATE_CAUGHT) {
    Keys(out, false, false);
    if (!game.world.Exists<Ball>()) return;
    // A short look before each launch, as a person would take.
    if (++launchWait_ < 20) return;
    launchWait_ = 0;
    LaunchAimed(game, out);
    return;
  }
  if (state != STATE_PLAY) {
    Release(out);
    Keys(out, false, false);
    return;
  }
  // A new bounce to choose each time a ball starts down.
  bool falling = false;
  game.world.ForEach<Ball>([&](const Ball& b) { falling = falling || b.dy > 0; });
  if (falling && !falling_) ++shots_;
  falling_ = falling;

  // The demo's span counts down in play; once it is over, each ball is let go.
  if (span_ > 0) --span_;
  const double goal = span_ == 0 ? MissGoal(game) : BatGoal(game);
  if (g.g_GameControllerType == 1) {
    Keys(out, false, false);
    if (!pointerDown_) {
      // Take hold of the hero, then drag.
      Pointer(out, T::PointerDown, hero->x, hero->y);
      return;
    }
    if (goal >= 0 && std::abs(goal - pointerX_) > 0.5)
      Pointer(out, T::PointerMove, std::clamp(goal, 0.0, 640.0), hero->y);
  } else {
    Release(out);
    // The bat goes in steps: to the step nearest the goal.
    const double steps = goal < 0 ? 0 : std::round((goal - bat->x) / kBatStep);
    const bool left = steps<0, right = steps> 0;
    Keys(out, left, right);
  }
}

}  // namespace nubo
