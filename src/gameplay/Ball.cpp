#include "gameplay/Ball.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/Sfx.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "gameplay/Block.h"
#include "gameplay/Brick.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerBody.h"

namespace nubo {
namespace {

constexpr double kBatOffsetLimit = 40;  // units either side of the bat's middle
constexpr double kBatDegreesPerUnit = 1.5;
constexpr double kEnlargedOffsetShare = 0.68;  // the enlarged bat spreads the same angles wider
constexpr double kRestGap = 6;  // between a resting ball's half height and the bat's y
constexpr double kLossLineBelowHero = 64;

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

}  // namespace

void Ball::Create() {
  sprite_index = game->Sprite("spr_Ball");
  image_speed = 0;
  // In front of the wall and the opponents, whenever they came into the scene.
  depth = -5;
}

void Ball::Launch(double a) {
  bang = a;
  bspd = g().g_BallSpeed;
  dx = std::cos(Radians(a)) * bspd;
  dy = -std::sin(Radians(a)) * bspd;
}

double Ball::SpinnerThrow(double a) {
  a = std::fmod(a, 360);
  if (a < 0) a += 360;
  const double level = a < 90 ? 0 : a < 270 ? 180 : 360;
  const double lean = a - level;
  if (std::abs(lean) >= kLeastThrowFromLevel) return a;
  // Exactly level leans the way the spinner turns, counterclockwise.
  const double out = level + (lean >= 0 ? kLeastThrowFromLevel : -kLeastThrowFromLevel);
  return std::fmod(out + 360, 360);
}

void Ball::Step() {
  switch (g().g_GameState) {
    case STATE_PLAY:
      Play();
      break;
    case STATE_DYING:
    case STATE_BALL_LOST:
      // The lost ball falls out of the field through whatever stands in its way.
      x += dx;
      y += dy;
      break;
    default:
      // Resting on the bat, frozen by the boss wave or by the pause: it does not move itself.
      break;
  }
  if (OutsideScene()) {
    game->audio().StopSound(game->Sound("snd_BonusFireBall"));
    Destroy();
  }
}

void Ball::Play() {
  Globals& gl = g();
  World& world = game->world;

  if (BelowLossLine() && world.Count<Ball>() == 1) SetGameState(*game, STATE_BALL_LOST);
  if (gl.g_BonusBallFireBallActive == 1 && gl.g_BonusBallFireBallTimer <= 0)
    gl.g_BonusBallFireBallActive = 0;

  if (HeldBySpinner()) {
    if (--ball_captured_by_spinner_delay <= 0) ReleaseFromSpinner();
    return;
  }

  hit_this_frame_ = nullptr;
  if (ProbeBrick(world.PlaceMeeting<Brick>(*this, x + dx, y), dx)) return;
  if (ProbeBrick(world.PlaceMeeting<Brick>(*this, x, y + dy), dy)) return;

  Player* bat = world.PlaceMeeting<Player>(*this, x, y + dy);
  // A ball already in the bat and on its way up is leaving it: a launch from the bat, or a
  // bounce it took last frame. Bouncing it again would throw away the angle it leaves at.
  if (bat && dy < 0 && world.PlaceMeeting<Player>(*this, x, y) == bat) bat = nullptr;
  if (bat) {
    BounceOffBat(*bat);
  } else if (world.PlaceMeeting<Block>(*this, x, y + dy)) {
    dy = -dy;
    PlayHitSound();
  }
  if (world.PlaceMeeting<Block>(*this, x + dx, y)) {
    dx = -dx;
    PlayHitSound();
  }
  x += dx;
  y += dy;
}

bool Ball::BelowLossLine() const {
  const PlayerBody* hero = game->world.Find<PlayerBody>();
  if (!hero) return false;
  return y + SpriteHeight() > hero->y + hero->SpriteHeight() / 2 + kLossLineBelowHero;
}

bool Ball::ProbeBrick(Brick* brick, double& component) {
  if (!brick) return false;
  if (brick->code == BRICK_SPINNER) {
    CatchBySpinner(*brick);
    return true;
  }
  if (g().g_BonusBallFireBallActive != 1 || brick->IsHard()) component = -component;
  // Both probes find the same brick only when the ball is already inside it (it came in
  // across a corner): one touch is one hit, so a silver brick is not broken by it alone.
  if (brick != hit_this_frame_) {
    hit_this_frame_ = brick;
    brick->HitByBall();
  }
  return false;
}

void Ball::CatchBySpinner(Brick& spinner) {
  dx = dy = 0;
  ball_captured_by_spinner = spinner.Self();
  ball_captured_by_spinner_delay = kSpinnerHold;
  x = spinner.x;
  y = spinner.y;
  spinner.image_speed = 0;
  ball_captured_by_spinner_angle = std::fmod(90 + 45 * spinner.image_index, 360);
}

void Ball::ReleaseFromSpinner() {
  // The spinner may have gone meanwhile (a bomb, an electric row): the ball leaves all the same.
  Brick* spinner = game->world.Get<Brick>(ball_captured_by_spinner);
  ball_captured_by_spinner = kNoHandle;
  ball_captured_by_spinner_delay = 0;
  if (spinner) spinner->HitByBall();
  Launch(SpinnerThrow(ball_captured_by_spinner_angle));
}

double Ball::BatBounceAngle(double offset, bool enlarged) {
  if (enlarged) offset *= kEnlargedOffsetShare;
  offset = std::clamp(offset, -kBatOffsetLimit, kBatOffsetLimit);
  return 90 - kBatDegreesPerUnit * std::floor(offset);
}

void Ball::BounceOffBat(const Player& bat) {
  Globals& gl = g();
  bang = BatBounceAngle(x - bat.x, bat.Enlarged());
  hsp = std::cos(Radians(bang)) * bspd;
  vsp = std::sin(Radians(bang)) * bspd;
  if (gl.g_BonusBallCaptureActive == 0) {
    dx = hsp;
    dy = -vsp;
    PlayHitSound();
    return;
  }
  bdifx = x - bat.x;
  dx = dy = 0;
  SetGameState(*game, STATE_CAUGHT);
  y = bat.y - SpriteHeight() / 2 - kRestGap;
}

void Ball::PlayHitSound() {
  PlaySfx(*game, "snd_PlayerHitBall");
}

bool Ball::OutsideScene() const {
  const Box b = Bounds();
  const Globals& gl = g();
  return b.right <= 0 || b.left >= gl.g_GameWidth || b.bottom <= 0 || b.top >= gl.g_GameHeight;
}

void Ball::Draw() {
  image_blend = g().g_BonusBallFireBallActive == 1 ? kRed : kWhite;
  DrawSelf();
}

void GameBallChangeSpeed(Game& game) {
  const double speed = game.g.g_BallSpeed;
  game.world.ForEach<Ball>([speed](Ball& b) {
    b.bspd = speed;
    b.hsp = std::cos(Radians(b.bang)) * speed;
    b.vsp = std::sin(Radians(b.bang)) * speed;
    // Taking the components would set a resting ball moving on the bat or in a spinner.
    if (b.AtRest()) return;
    b.hsp = b.dx < 0 ? -std::abs(b.hsp) : std::abs(b.hsp);
    b.vsp = b.dy < 0 ? -std::abs(b.vsp) : std::abs(b.vsp);
    b.dx = b.hsp;
    b.dy = b.vsp;
  });
}

}  // namespace nubo
