#include "gameplay/Bonus.h"

#include <initializer_list>
#include <string>

#include "audio/Sfx.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "effects/ParticlesRedStream.h"
#include "gameplay/Ball.h"
#include "gameplay/Controller.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerBatFireBullet.h"
#include "gameplay/PlayerSafe.h"

namespace nubo {
namespace {

constexpr const char* kNames[kBonusKinds] = {
    "BonusCapture",   "BonusEnlarge",     "BonusFire", "BonusFireBall",
    "BonusMultiBall", "BonusReduceSpeed", "BonusSafe", "BonusLive",
};

constexpr int kCaptureSeconds = 10, kEnlargeSeconds = 15, kFireSeconds = 10;
constexpr int kFireBallSeconds = 10, kSafeSeconds = 10;
constexpr double kBatGrowSpeed = 0.4, kBatTransformSpeed = 0.4;  // frames per frame
constexpr double kReleaseAngle = 45;  // the fire and the multiball send balls off at this
constexpr double kSlowestBall = 5;

constexpr const char* kBatNormal = "spr_PlayerBat";
constexpr const char* kBatFire = "spr_PlayerBatFire";
constexpr const char* kBatFireMove = "spr_PlayerBatFireMove";

bool Controllable(int s) {
  return s == STATE_PLAY || s == STATE_SERVE || s == STATE_CAUGHT;
}

bool Falling(const Game& game, int kind) {
  bool found = false;
  game.world.ForEach<Bonus>([&](const Bonus& b) { found = found || b.kind == kind; });
  return found;
}

// A case's bonus, unless one of the bonuses it excludes is still falling.
int UnlessFalling(const Game& game, int kind, std::initializer_list<int> excluded) {
  for (int k : excluded)
    if (Falling(game, k)) return kNoBonus;
  return kind;
}

bool Shows(Game& game, const Entity& e, const char* picture) {
  return e.sprite_index != kNoSprite && e.sprite_index == game.Sprite(picture);
}

void PlaySound(Game& game, const char* name) {
  PlaySfx(game, name);
}

void Capture(Game& game, Player* bat) {
  Globals& gl = game.g;
  gl.g_BonusBallCaptureTimer = kCaptureSeconds * game.FrameRate();
  gl.g_BonusBallCaptureActive = 1;
  // A ball the fire bat would shoot past could not be caught: the gun goes.
  if (gl.g_BonusFireActive == 1 || (bat && Shows(game, *bat, kBatFire))) {
    gl.g_BonusFireTimer = 0;
    gl.g_BonusFireActive = 0;
    if (bat) bat->SetNormalPicture();
  }
}

void Enlarge(Game& game, Player* bat) {
  Globals& gl = game.g;
  // The fire bat has no longer form; the growth would only slow its gun down, and the end of
  // the growth would take the gun away before its time.
  if (!bat || !Shows(game, *bat, kBatNormal)) return;
  bat->Animate(kBatGrowSpeed);
  gl.g_BonusEnlargeTimer = kEnlargeSeconds * game.FrameRate();
  gl.g_BonusEnlargeActive = 1;
  PlaySound(game, "snd_PlayerEnlarge");
}

void Fire(Game& game, Player* bat) {
  Globals& gl = game.g;
  gl.g_BonusFireTimer = kFireSeconds * game.FrameRate();
  if (!bat || Shows(game, *bat, kBatFire) || Shows(game, *bat, kBatFireMove)) return;
  bat->ShowPicture(kBatFire, kBatTransformSpeed);
  PlaySound(game, "snd_PlayerTransfGun");
  // The gun takes the place of the longer bat, so the longer bat's end must not come later and
  // turn the gun back into the normal bat.
  gl.g_BonusEnlargeTimer = 0;
  gl.g_BonusEnlargeActive = 0;
  gl.g_BonusBallCaptureTimer = 0;
  gl.g_BonusBallCaptureActive = 0;
  if (gl.g_GameState == STATE_CAUGHT) {
    SetGameState(game, STATE_PLAY);
    // Only a caught ball rests on the bat; one in a spinner's hold is the spinner's to throw.
    game.world.ForEach<Ball>([](Ball& b) {
      if (b.AtRest() && !b.HeldBySpinner()) b.Launch(kReleaseAngle);
    });
  }
  gl.g_BonusFireActive = 0;  // the firing loop sets it when the transformation is over
}

void FireBall(Game& game) {
  Globals& gl = game.g;
  gl.g_BonusBallFireBallTimer = kFireBallSeconds * game.FrameRate();
  gl.g_BonusBallFireBallActive = 1;
  StartFireTrail(game, game.world.Find<Ball>());
}

void MultiBall(Game& game) {
  game.g.g_BonusMultiBallActive = 1;
  const Ball* first = game.world.Find<Ball>();
  if (!first) return;
  const double bx = first->x, by = first->y;
  game.world.Create<Ball>(bx, by)->Launch(kReleaseAngle);
  Ball* left = game.world.Create<Ball>(bx, by);
  left->Launch(kReleaseAngle);
  left->dx = -left->dx;
}

void ReduceSpeed(Game& game) {
  Globals& gl = game.g;
  if (gl.g_BallSpeed <= kSlowestBall) return;
  gl.g_BallSpeed -= 1;
  // The next raise is a full step away.
  if (auto* c = game.world.Find<Controller>()) c->accel = c->accel_max;
  GameBallChangeSpeed(game);
}

void Safe(Game& game) {
  game.g.g_BonusBallSafeTimer = kSafeSeconds * game.FrameRate();
  if (!game.world.Exists<PlayerSafe>()) GameCreatePlayerSafe(game);
}

}  // namespace

const char* BonusKindName(int kind) {
  return kind >= 0 && kind < kBonusKinds ? kNames[kind] : "none";
}

void Bonus::Create() {
  SetSprite(game->Sprite(std::string("spr_") + BonusKindName(kind)));
  image_speed = kPictureSpeed;
  depth = kDepth;
}

void Bonus::Step() {
  if (!Controllable(g().g_GameState)) return;
  y += kFallSpeed;
  if (game->world.PlaceMeeting<Player>(*this, x, y)) {
    Collect();
    return;
  }
  if (OutsideScene()) Destroy();
}

bool Bonus::OutsideScene() const {
  const Box b = Bounds();
  const Globals& gl = g();
  return b.right <= 0 || b.left >= gl.g_GameWidth || b.bottom <= 0 || b.top >= gl.g_GameHeight;
}

void Bonus::Collect() {
  Game& gm = *game;
  Globals& gl = g();
  Player* bat = gm.world.Find<Player>();
  const char* name = BonusKindName(kind);
  gm.TraceEvent("bonus_collect", {{"kind", name}});
  Destroy();
  if (kind == BonusLive) {
    ++gl.g_HeroLives;
    PlaySound(gm, "snd_BonusCollectLive");
    return;
  }
  PlaySound(gm, "snd_BonusCollect");
  switch (kind) {
    case BonusCapture:
      Capture(gm, bat);
      break;
    case BonusEnlarge:
      Enlarge(gm, bat);
      break;
    case BonusFire:
      Fire(gm, bat);
      break;
    case BonusFireBall:
      FireBall(gm);
      break;
    case BonusMultiBall:
      MultiBall(gm);
      break;
    case BonusReduceSpeed:
      ReduceSpeed(gm);
      break;
    case BonusSafe:
      Safe(gm);
      break;
    default:
      break;
  }
}

void Bonus::Draw() {
  game->graphics().DrawSprite(game->Sprite("spr_BonusGlow"), image_index, x, y);
  DrawSelf();
}

int GameBonusChoice(Game& game, int rnd) {
  const Globals& gl = game.g;
  const int lines = gl.g_LineCounter;
  const bool multi = gl.g_BonusMultiBallActive == 1, capture = gl.g_BonusBallCaptureActive == 1;
  const bool fire = gl.g_BonusFireActive == 1, fireball = gl.g_BonusBallFireBallActive == 1;
  const Player* bat = game.world.Find<Player>();
  const bool enlarged = bat && bat->Enlarged();

  if (rnd < 2 && gl.g_HeroLives < 2 && lines > 30 && lines < 160)
    return UnlessFalling(game, BonusLive, {BonusLive});
  if (rnd > 20 && rnd < 50 && !multi && !capture && !fire && !fireball)
    return UnlessFalling(game, BonusMultiBall,
                         {BonusFire, BonusMultiBall, BonusCapture, BonusFireBall});
  if (rnd < 70 && !enlarged && !fire)
    return UnlessFalling(game, BonusEnlarge, {BonusFire, BonusEnlarge});
  if (rnd < 110 && gl.g_BallSpeed > kSlowestBall)
    return UnlessFalling(game, BonusReduceSpeed, {BonusReduceSpeed});
  if (rnd < 150 && !multi && !fire && !fireball)
    return UnlessFalling(game, BonusCapture,
                         {BonusMultiBall, BonusFire, BonusFireBall, BonusCapture});
  if (rnd < 165 && !multi) return UnlessFalling(game, BonusFire, {BonusMultiBall, BonusFire});
  if (rnd < 175 && !multi && !capture)
    return UnlessFalling(game, BonusFireBall, {BonusMultiBall, BonusFireBall});
  if (rnd < 195) return UnlessFalling(game, BonusSafe, {BonusSafe});
  return kNoBonus;
}

void GameCreateBonus(Game& game, double x, double y) {
  // The more lines have come, the rarer bonuses are.
  const int rnd = game.rng().Int(800 + 5 * game.g.g_LineCounter);
  const int kind = GameBonusChoice(game, rnd);
  if (kind == kNoBonus) return;
  game.world.Create<Bonus>(x, y, kind);
  const char* name = BonusKindName(kind);
  game.TraceEvent("bonus_drop", {{"kind", name}});
}

void ClearFallingBonusesAndBullets(Game& game) {
  game.world.DestroyAll<Bonus>();
  game.world.DestroyAll<PlayerBatFireBullet>();
}

}  // namespace nubo
