#include "app/AutoplayerPlay.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "app/AutoplayerForesight.h"
#include "core/Button.h"
#include "core/Game.h"
#include "gameplay/Ball.h"
#include "gameplay/Bonus.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerBody.h"
#include "opponents/EnemyBoss.h"
#include "opponents/EnemyRobot.h"
#include "opponents/EnemyRobotBoss.h"
#include "opponents/EnemyUFO.h"

namespace nubo::autoplay {
namespace {

constexpr double kBatWallLook = 4;   // button control: a wall this near stops the bat
constexpr double kMuzzleAbove = 10;  // a bat bullet starts this far above the bat
constexpr double kBonusFall = 2;     // a bonus falls this far a frame
constexpr double kBonusHalf = 18;    // half its collision box
constexpr int kQuietFrames = 600;    // play this long with nothing broken: try other bounces
constexpr double kMissBy = 24;       // the demo's bat ends this far short of a ball it lets go
constexpr double kLaunchTop = 64, kLaunchBottom = 720;
constexpr double kPi = std::numbers::pi;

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

long Play::DemoSpan(std::uint64_t seed, long game) {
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

double Play::MissGoal(const Game& game) const {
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

double Play::Variety(int candidate) const {
  if (quiet_ < kQuietFrames) return 0;
  const std::uint32_t h = Mix(static_cast<std::uint32_t>(shots_ * 7919 + candidate));
  return (h % 1000) * 1.5;
}

double Play::BatGoal(const Game& game) const {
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
  auto frames_to = [&](double from, double to) { return FramesTo(slide, from, to); };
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
      aim = UfoLead(*ufo, w, muzzle, bat->x, slide);
    if (aim < 0) aim = QuarryX(game, w, muzzle);
    if (aim >= 0 && affordable(std::clamp(aim, lo, hi), 0)) bestX = std::clamp(aim, lo, hi);
  }
  return bestX;
}

void Play::LaunchAimed(const Game& game, Hands& hands, std::vector<InputEvent>& out) {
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
  hands.Release(out);
  hands.Pointer(out, T::PointerDown, px, py);
  hands.Pointer(out, T::PointerUp, px, py);
  ++shots_;
}

void Play::Step(const Game& game, Hands& hands, std::vector<InputEvent>& out) {
  const Globals& g = game.g;
  const int state = g.g_GameState;
  // Whatever the input before it left held, and whatever the game let go of, the game is the
  // autoplayer's: a bat that no longer follows its hands would let the ball bounce straight up
  // from its middle for ever, and the demo's game would never end.
  hands.TakeOver(game.input(), out);
  if (state == STATE_PAUSED) {
    // Paused by a lost focus, a suspended program, an unplugged pad or a press on the pause
    // button: a moment, then the resume button. A window still without the keyboard would pause
    // the game again at once, so the autoplayer comes back to it first.
    hands.Release(out);
    hands.Keys(out, false, false);
    if (const Entity* resume = FindButton(game, "ButtonPauseResume");
        resume && ++pausedFrames_ > 60) {
      hands.ComeBack(game.input(), out);
      hands.Tap(out, resume->x, resume->y);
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
    hands.Keys(out, false, false);
    if (!game.world.Exists<Ball>()) return;
    // A short look before each launch, as a person would take.
    if (++launchWait_ < 20) return;
    launchWait_ = 0;
    LaunchAimed(game, hands, out);
    return;
  }
  if (state != STATE_PLAY) {
    hands.Release(out);
    hands.Keys(out, false, false);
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
    hands.Keys(out, false, false);
    if (!hands.PointerDown()) {
      // Take hold of the hero, then drag.
      hands.Pointer(out, T::PointerDown, hero->x, hero->y);
      return;
    }
    if (goal >= 0 && std::abs(goal - hands.PointerX()) > 0.5)
      hands.Pointer(out, T::PointerMove, std::clamp(goal, 0.0, 640.0), hero->y);
  } else {
    hands.Release(out);
    // The bat goes in steps: to the step nearest the goal.
    const double steps = goal < 0 ? 0 : std::round((goal - bat->x) / kBatStep);
    const bool left = steps<0, right = steps> 0;
    hands.Keys(out, left, right);
  }
}

}  // namespace nubo::autoplay
