#include "gameplay/Player.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "core/GameState.h"
#include "gameplay/Ball.h"
#include "gameplay/Block.h"
#include "gameplay/HintArea.h"
#include "gameplay/PlayerBatFireBullet.h"
#include "gameplay/PlayerBody.h"
#include "persistence/SaveFile.h"

namespace nubo {
namespace {

// Screen zones in field units.
constexpr double kLaunchTop = 64, kLaunchBottom = 720;  // both excluded
constexpr double kFieldMiddle = 320;
constexpr double kFieldWidth = 640;

constexpr double kWallLookAhead = 4;    // a Block this close stops the bat
constexpr double kPauseNear = 6;        // a drag this close to the bat pauses the hero
constexpr int kFireFrame = 4;           // the firing picture shoots on this frame
constexpr double kMuzzleAbove = 10;     // a bullet starts this far above the bat
constexpr double kEnlargedWidth = 140;  // the last growth frame's width

constexpr const char* kNormal = "spr_PlayerBat";
constexpr const char* kFire = "spr_PlayerBatFire";
constexpr const char* kFireMove = "spr_PlayerBatFireMove";

bool Controllable(int s) {
  return s == STATE_PLAY || s == STATE_SERVE || s == STATE_CAUGHT;
}

// Screen angle from (x1, y1) to (x2, y2): 0 right, 90 up, 0..360.
double PointDirection(double x1, double y1, double x2, double y2) {
  const double a = std::atan2(-(y2 - y1), x2 - x1) * 180 / std::numbers::pi;
  return a < 0 ? a + 360 : a;
}

// The collision box of growth frame k: as wide as the frame's bat, otherwise the normal box. The
// enlarged bat asks for it every frame; a named definition is made once and found after.
SpriteId GrowthMask(Game& game, SpriteId bat, int k) {
  const std::string name = "msk_PlayerBat" + std::to_string(k);
  Graphics& gfx = game.graphics();
  if (SpriteId id = gfx.FindSprite(name); id != kNoSprite) return id;
  SpriteInfo info = gfx.Sprite(bat);
  const int frames = std::max(2, info.frames);
  const double normal = info.bbox.Width();
  const double width = normal + (kEnlargedWidth - normal) * k / (frames - 1);
  const double middle = (info.bbox.left + info.bbox.right) / 2;
  info.name = name;
  info.frames = 1;
  info.bbox.left = middle - width / 2;
  info.bbox.right = middle + width / 2;
  return gfx.DefineSprite(info);
}

}  // namespace

void Player::Create() {
  ShowPicture(kNormal, 0);
  dx = x;
  orig_x = x;
  orig_y = y;
  x_prec = x;
  game->world.Create<PlayerBody>(x, y);
}

bool Player::Shows(const char* picture) const {
  return sprite_index != kNoSprite && sprite_index == game->Sprite(picture);
}

bool Player::Enlarged() const {
  return std::floor(image_index) != 0;
}

void Player::Animate(double frames_per_frame) {
  image_speed = frames_per_frame;
}

void Player::ShowPicture(const char* picture, double frames_per_frame) {
  sprite_index = game->Sprite(picture);
  image_index = 0;
  Animate(frames_per_frame);
  FitMask();
}

void Player::SetNormalPicture() {
  ShowPicture(kNormal, 0);
}

void Player::FitMask() {
  const int k = static_cast<int>(std::floor(image_index));
  if (Shows(kNormal) && k > 0)
    mask_index = GrowthMask(*game, sprite_index, k);
  else
    mask_index = kNoSprite;
}

void Player::ReturnToStart() {
  for (TweenId* t : {&tween, &tween1, &tween2}) {
    game->tweens.Destroy(*t);
    *t = kNoTween;
  }
  image_angle = 0;
  x = orig_x;
  y = orig_y;
  touched = 0;
  x_prec = dx = x;
}

void Player::FireBullet() {
  game->world.Create<PlayerBatFireBullet>(x, y - kMuzzleAbove);
}

void Player::Step() {
  Globals& gl = g();
  FitMask();
  gl.g_TouchLeft = gl.g_TouchRight = 0;
  if (gl.g_GameState == STATE_SERVE || gl.g_GameState == STATE_CAUGHT) Launch();

  if (Controllable(gl.g_GameState)) {
    if (gl.g_BonusEnlargeTimer == 0 && gl.g_BonusEnlargeActive == 1) {
      SetNormalPicture();
      gl.g_BonusEnlargeTimer = -1;
      gl.g_BonusEnlargeActive = 0;
    }
    if (gl.g_BonusFireTimer == 0 && gl.g_BonusFireActive == 1) {
      gl.g_BonusFireActive = 0;
      SetNormalPicture();
    }
    // The firing picture shoots once a pass, in the frame its animation comes to frame 4.
    if (gl.g_BonusFireActive == 1 && Shows(kFireMove) && std::floor(image_index) == kFireFrame &&
        image_index - image_speed < kFireFrame)
      FireBullet();
    KeepOutOfWalls();
    if (gl.g_GameControllerType == 0)
      MoveByButtons();
    else
      MoveBySlide();
  }

  CarryBalls();
  if (gl.g_GameState == STATE_BALL_LOST) StartDeathFlight();
}

void Player::Launch() {
  Globals& gl = g();
  const Input& in = game->input();
  const bool key = gl.KEY_ATK != 0;
  if (!in.PointerPressed() && !key) return;
  // The key too launches only while the pointer rests in the launch area.
  const double px = in.PointerX(), py = in.PointerY();
  if (!(py > kLaunchTop && py < kLaunchBottom)) return;
  // A touch before the serve has put its ball on the bat launches nothing: play without a ball
  // would take a life at once.
  if (!game->world.Exists<Ball>()) return;

  game->world.ForEach<Ball>([&](Ball& b) {
    const double a = key ? game->rng().Choose({60.0, 120.0}) : PointDirection(b.x, b.y, px, py);
    b.Launch(a);
    game->TraceEvent("launch", {{"angle", a}});
  });
  if (gl.g_BonusBallCaptureTimer <= 0 && gl.g_BonusBallCaptureActive == 1)
    gl.g_BonusBallCaptureActive = 0;
  SetGameState(*game, STATE_PLAY);
  if (gl.g_InGameTutorial == 0) {
    gl.g_InGameTutorial = 1;
    // Stored at once, so the hints never come back.
    SaveOptions(*game);
    game->world.DestroyAll<HintArea>();
  }
}

void Player::KeepOutOfWalls() {
  World& world = game->world;
  // A bat growing beside a wall is pushed out toward the middle.
  for (int guard = 0; guard < 256 && world.PlaceMeeting<Block>(*this, x, y); ++guard) {
    x += x > kFieldMiddle ? -speed_base : speed_base;
    // The slide control holds the bat at x_prec: it has to hold it where it was pushed to.
    x_prec = x;
  }
  if (g().g_BonusBallCaptureActive == 1) PushRestingBallsOutOfWalls();
}

void Player::PushRestingBallsOutOfWalls() {
  World& world = game->world;
  world.ForEach<Ball>([&](Ball& b) {
    if (!b.AtRest()) return;
    for (int guard = 0; guard < 640 && world.PlaceMeeting<Block>(b, b.x, b.y); ++guard) {
      const double step = b.x > kFieldMiddle ? -1 : 1;
      b.x += step;
      b.bdifx += step;
    }
  });
}

void Player::MoveByButtons() {
  Globals& gl = g();
  const Input& in = game->input();
  World& world = game->world;
  if (in.PointerHeld() && in.PointerY() > kLaunchBottom) {
    gl.g_TouchLeft = in.PointerX() < kFieldMiddle;
    gl.g_TouchRight = in.PointerX() >= kFieldMiddle;
  }
  PlayerBody* hero = world.Find<PlayerBody>();
  double step = 0;
  if ((gl.KEY_LEFT || gl.g_TouchLeft) && !world.PlaceMeeting<Block>(*this, x - kWallLookAhead, y)) {
    if (hero) hero->Run(false);
    step = -speed_base;
  } else if ((gl.KEY_RIGHT || gl.g_TouchRight) &&
             !world.PlaceMeeting<Block>(*this, x + kWallLookAhead, y)) {
    if (hero) hero->Run(true);
    step = speed_base;
  } else if (hero) {
    hero->Stand();
  }
  dx = step;
  x += step;
}

void Player::MoveBySlide() {
  const Input& in = game->input();
  World& world = game->world;
  PlayerBody* hero = world.Find<PlayerBody>();
  if (!in.PointerHeld()) touched = 0;
  if (!touched) {
    if (hero) hero->Stand();
    x = x_prec;
    return;
  }
  const double target = std::clamp(in.PointerX(), 0.0, kFieldWidth);
  dx = target;
  const double distance = std::max(std::abs(target - x_prec), kWallLookAhead);
  // The bat jumps to the pointer, or stays where it is if that would take it into a wall: it
  // never creeps toward one.
  if (target > x_prec && !world.PlaceMeeting<Block>(*this, x + distance, y)) {
    x_prec = target;
    if (hero) hero->Run(true);
    x = target;
  } else if (target < x_prec && !world.PlaceMeeting<Block>(*this, x - distance, y)) {
    x_prec = target;
    if (hero) hero->Run(false);
    x = target;
  } else {
    x = x_prec;
    if (hero && std::abs(in.PointerX() - x_prec) < kPauseNear) hero->image_speed = 0;
  }
}

void Player::CarryBalls() {
  const int s = g().g_GameState;
  if (s == STATE_SERVE) {
    game->world.ForEach<Ball>([this](Ball& b) { b.x = x; });
  } else if (s == STATE_CAUGHT) {
    game->world.ForEach<Ball>([this](Ball& b) { b.x = x + b.bdifx; });
    // A ball caught near the bat's end would be carried into a side wall as the bat reaches
    // it, and launched from inside the wall it could never get out.
    PushRestingBallsOutOfWalls();
  }
}

void Player::StartDeathFlight() {
  if (game->tweens.Exists(tween)) return;
  Random& rng = game->rng();
  const double side = rng.Choose({150.0, -150.0});
  const double up = rng.IntRange(100, 200);
  tween = game->tweens.Start({.target = Self(),
                              .property = TweenProperty::Position,
                              .from = {x, y},
                              .to = {x + side, y - up},
                              .seconds = 1,
                              .ease = Ease::CubicOut});
  tween1 = game->tweens.Start({.target = Self(),
                               .property = TweenProperty::Angle,
                               .from = 0,
                               .to = 360,
                               .seconds = 0.2,
                               .ease = Ease::Linear,
                               .mode = TweenMode::Loop});
  game->tweens.OnFinish(tween, [this] {
    tween2 = game->tweens.Start({.target = Self(),
                                 .property = TweenProperty::Position,
                                 .from = {x, y},
                                 .to = {x, y + 500},
                                 .seconds = 1,
                                 .ease = Ease::ExpoIn});
  });
}

void Player::Draw() {
  Graphics& gfx = game->graphics();
  const Globals& gl = g();
  if (sprite_index == kNoSprite || !game->tweens.Exists(tween1)) {
    DrawSelf();
    return;
  }
  const SpriteInfo& pic = gfx.Sprite(sprite_index);
  const SpriteId wall = game->Sprite("spr_BGWall");
  const double wallWidth = wall == kNoSprite ? 0 : gfx.Sprite(wall).w * gl.g_GameRatioX;
  const double inLeft = wallWidth, inRight = gl.g_GameWidth * gl.g_GameRatioX - wallWidth;

  // The picture's four corners in the field, with their places in the frame.
  const double a = image_angle * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
  std::vector<Vertex> shape;
  for (const auto& [u, v] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) {
    const double lx = (u * pic.w - pic.ox) * image_xscale, ly = (v * pic.h - pic.oy) * image_yscale;
    shape.push_back({.x = static_cast<float>(x + lx * c + ly * s),
                     .y = static_cast<float>(y - lx * s + ly * c),
                     .colour = image_blend,
                     .alpha = static_cast<float>(image_alpha),
                     .u = static_cast<float>(u),
                     .v = static_cast<float>(v)});
  }
  const auto [lo, hi] = std::minmax_element(
      shape.begin(), shape.end(), [](const Vertex& p, const Vertex& q) { return p.x < q.x; });
  if (lo->x >= inLeft && hi->x <= inRight) {
    DrawSelf();
    return;
  }
  // Cut the picture along both walls' inner faces; what is left is a convex shape, drawn as a fan.
  auto cut = [](const std::vector<Vertex>& in, double edge, double side) {
    std::vector<Vertex> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
      const Vertex& p = in[i];
      const Vertex& q = in[(i + 1) % in.size()];
      const double dp = (p.x - edge) * side, dq = (q.x - edge) * side;
      if (dp >= 0) out.push_back(p);
      if ((dp >= 0) != (dq >= 0)) {
        const float t = static_cast<float>(dp / (dp - dq));
        Vertex m = p;
        m.x = p.x + (q.x - p.x) * t;
        m.y = p.y + (q.y - p.y) * t;
        m.u = p.u + (q.u - p.u) * t;
        m.v = p.v + (q.v - p.v) * t;
        out.push_back(m);
      }
    }
    return out;
  };
  shape = cut(cut(shape, inLeft, 1), inRight, -1);
  if (shape.size() < 3) return;
  std::vector<Vertex> fan;
  for (std::size_t i = 1; i + 1 < shape.size(); ++i) {
    fan.push_back(shape[0]);
    fan.push_back(shape[i]);
    fan.push_back(shape[i + 1]);
  }
  const int frame = static_cast<int>(std::floor(image_index)) % std::max(1, pic.frames);
  gfx.DrawTriangleList(fan, sprite_index, frame);
}

void Player::EndStep() {
  // The collision box follows the picture's width while the bat grows.
  FitMask();
}

void Player::AnimationEnd() {
  if (Shows(kFire)) {
    ShowPicture(kFireMove, 0.8);
    g().g_BonusFireActive = 1;
  } else if (Shows(kFireMove)) {
    image_index = 0;
  } else {
    // The growth stops on its last frame: the enlarged bat.
    image_index = FrameCount() - 1;
    Animate(0);
  }
  FitMask();
}

}  // namespace nubo
