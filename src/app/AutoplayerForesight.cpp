/*
 * Foretells what a ball, the bat's bullets and a UFO will do, without changing the game. ReadWall
 * takes a snapshot of bricks, opponents and top wall; Follow flies a ball through it, while
 * QuarryX and UfoLead use it to count the bullets a column costs. The snapshot is not updated as a
 * flight breaks bricks, so it has to be read anew once the wall changes. Heights grow downwards
 * throughout.
 */
#include "app/AutoplayerForesight.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "gameplay/Block.h"
#include "gameplay/Brick.h"
#include "opponents/EnemyBoss.h"
#include "opponents/EnemyRobot.h"
#include "opponents/EnemyRobotBoss.h"
#include "opponents/EnemyUFO.h"

namespace nubo::autoplay {
namespace {

constexpr double kColumnWidth = 64;  // the wall's nine columns, from the left wall on
constexpr double kBulletSpeed = 8;   // a bat bullet climbs this far a frame
constexpr double kShotEvery = 7.5;   // frames between two bullets of the firing bat

bool Hurtable(const Opponent& o) {
  return o.status == 2 && o.Standing() && o.robot_invulnerable == 0 && o.attack == 0;
}

// Gold never breaks and silver needs an earlier hit; any other code counts as broken at the ball's
// first touch, even a spinner, which costs bullets up to five.
bool Breaks(const WallView::Piece& p) {
  if (p.code == BRICK_GOLD) return false;
  return p.code != BRICK_SILVER || p.hit >= 1;
}

}  // namespace

// An x of 95 gives column 0 and 96 gives 1; the right wall at 608 would give 9, so the clamp keeps
// it in 8.
std::size_t WallView::Column(double x) {
  return static_cast<std::size_t>(
      std::clamp(static_cast<int>(std::floor((x - kLeftWall) / kColumnWidth)), 0, 8));
}

const WallView::Piece* WallView::At(const Box& b) const {
  // The small step back keeps a box that ends exactly on a column's edge out of the next column.
  for (std::size_t c = Column(b.left); c <= Column(b.right - 0.001); ++c)
    for (const Piece& p : columns[c])
      if (p.box.Overlaps(b)) return &p;
  return nullptr;
}

double WallView::BulletsToClear(double x, double from, double to) const {
  double n = 0;
  for (const Piece& p : columns[Column(x)]) {
    // The left edge counts and the right does not, so an x on the border of two bricks meets one
    // of them.
    if (!(p.box.left <= x && x < p.box.right && p.box.top < from && p.box.bottom > to)) continue;
    // Callers take 1e9 or more as out of reach. Otherwise a silver brick hit once, a fresh spinner
    // and a plain brick add up to 1 + 5 + 1 = 7.
    if (p.code == BRICK_GOLD) return 1e9;
    n += p.code == BRICK_SILVER ? 2 - p.hit : p.code == BRICK_SPINNER ? 5 - p.hit : 1;
  }
  return n;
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

Box BallBox(double x, double y) {
  return {x - kBallHalf, y - kBallHalf, x + kBallHalf, y + kBallHalf};
}

Flight Follow(const WallView& w, double x, double y, double dx, double dy, double line,
              bool fireball, bool back) {
  Flight fl;
  unsigned hurt = 0;
  for (int f = 0; f < kShotHorizon; ++f) {
    // The ball meets the bat in the frame whose step would carry it onto the bat.
    if (dy > 0 && y + dy > line) {
      fl.x = x;
      fl.dx = dx;
      fl.frames = f;
      // A flight that breaks nothing loses half a point a frame, so the quicker return wins: 40
      // frames cost 20.
      if (!fl.breaks) fl.worth -= f * 0.5;
      return fl;
    }
    // Each axis is tried alone from the present place, and d is a reference, so a hit turns only
    // the direction that met the brick.
    for (int probe = 0; probe < 2; ++probe) {
      double& d = probe == 0 ? dx : dy;
      const WallView::Piece* p = w.At(probe == 0 ? BallBox(x + dx, y) : BallBox(x, y + dy));
      if (!p) continue;
      if (Breaks(*p)) {
        if (!fl.breaks) {
          fl.breaks = true;
          // A bomb takes its neighbours along, an electric brick its row.
          const double more = p->code == BRICK_BOMB ? 150 : p->code == BRICK_ELECTRIC ? 100 : 0;
          // Only the first broken brick pays: a bomb in frame 30 gives 1000 - 30 + 150 = 1120.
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
    // One bit an opponent makes each pay once however long the ball overlaps it; the mask has room
    // for 32.
    for (std::size_t i = 0; i < w.prey.size() && i < 32; ++i)
      if (!(hurt & (1u << i)) && w.prey[i].Overlaps(BallBox(x, y))) {
        hurt |= 1u << i;
        if (!fl.breaks) fl.worth += 400;
      }
  }
  // The horizon ran out: frames stays -1, but worth and breaks still hold.
  return fl;
}

double FramesTo(bool slide, double from, double to) {
  const double d = std::abs(to - from);
  // Within half a step counts as arrived: 12 away is ceil(2.4 - 0.5) = 2 frames, 13 away is 3.
  return slide ? (d > 0.5 ? 1.0 : 0.0) : std::ceil(d / kBatStep - 0.5);
}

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
  // Bosses also get their turn when robots are about but gold shuts off every one of them.
  if (!best) {
    game.world.ForEach<EnemyRobotBoss>(consider);
    game.world.ForEach<EnemyBoss>(consider);
  }
  return best ? best->x : -1;
}

double UfoLead(const EnemyUFO& ufo, const WallView& w, double muzzle, double bat, bool slide) {
  if (ufo.Leaving()) return -1;
  const int ready = ufo.ufo_get_hit ? ufo.robot_invulnerable : 0;
  // A copy, so running ahead leaves the real UFO where it is.
  PathFollower f = ufo.follower;
  for (int k = 1; k < 400; ++k) {
    f.Advance();
    const Point p = f.Position();
    if (k < ready) continue;
    const double cut = w.BulletsToClear(p.x, muzzle, p.y);
    if (cut >= 1e9) continue;
    // With the muzzle 360 below the UFO and one brick between, 360 / 8 + 7.5 * 1.5 = 56.25 frames;
    // a bat 20 steps away makes frame 77 the first that fits.
    const double climb = (muzzle - p.y) / kBulletSpeed + kShotEvery * (cut + 0.5);
    if (k >= climb + FramesTo(slide, bat, p.x)) return p.x;
  }
  return -1;
}

}  // namespace nubo::autoplay
