#include "gameplay/PlayerBatFireBullet.h"

#include "audio/Sfx.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "gameplay/Brick.h"

namespace nubo {
namespace {

constexpr double kSpeed = 8;  // units per frame, straight up

bool Controllable(int s) {
  return s == STATE_PLAY || s == STATE_SERVE || s == STATE_CAUGHT;
}

}  // namespace

void PlayerBatFireBullet::Create() {
  SetSprite(game->Sprite("spr_PlayerBatFireBullet"));
  PlaySfx(*game, "snd_PlayerBullet");
}

void PlayerBatFireBullet::Step() {
  if (!Controllable(g().g_GameState)) return;
  y -= kSpeed;
  if (Brick* brick = game->world.PlaceMeeting<Brick>(*this, x, y)) {
    // The bullet is spent on the first brick, also on gold, which it cannot break.
    Destroy();
    brick->HitByBullet();
    return;
  }
  if (Bounds().bottom <= 0) Destroy();
}

}  // namespace nubo
