#include "gameplay/PlayerSafe.h"

#include "audio/Sfx.h"
#include "core/Game.h"
#include "effects/Lightning.h"
#include "gameplay/Ball.h"
#include "gameplay/PlayerBody.h"

namespace nubo {
namespace {

constexpr Colour kMain{255, 198, 0}, kEnding{255, 0, 0}, kSecond{255, 255, 255};
constexpr Colour kGlow{0, 132, 255};
constexpr double kBoltStep = 3, kBoltWidth = 11;

// The hero's feet: where the floor stands. Without a hero, where it was put.
double FeetY(Game& game, double fallback) {
  const PlayerBody* hero = game.world.Find<PlayerBody>();
  if (!hero) return fallback;
  const double stand = game.graphics().Sprite(game.Sprite("spr_PlayerStand")).h;
  return hero->y + stand / 2 - PlayerSafe::kAboveFeet;
}

}  // namespace

void PlayerSafe::Create() {
  sprite_index = game->Sprite("spr_PlayerSafe");
  image_speed = 0;
  image_xscale = kXScale;
  x = kLeft;
  y = FeetY(*game, y);
  if (game->world.PlaceMeeting<Ball>(*this, x, y)) {
    // Appearing round a ball would trap it inside the floor.
    g().g_ObjSafeReborn = kRetrySeconds * game->FrameRate();
    Destroy();
    return;
  }
  snd = PlaySfx(*game, "snd_BonusElectricSafe", kSoundPriority, /*loop=*/true);
}

void PlayerSafe::Step() {
  if (g().g_BonusBallSafeTimer <= 0) Destroy();
}

void PlayerSafe::Draw() {
  const double width = game->graphics().Sprite(sprite_index).w * kXScale;
  const bool ending = g().g_BonusBallSafeTimer < kRedSeconds * game->FrameRate();
  DrawLightning(*game, x, y, x + width, y, ending ? kEnding : kMain, kSecond, kGlow, kBoltStep,
                kBoltWidth);
}

void PlayerSafe::StopHum() {
  if (snd != 0) game->audio().Stop(snd);
  snd = 0;
}

void PlayerSafe::SceneEnd() {
  StopHum();
}

void PlayerSafe::Destroyed() {
  StopHum();
}

PlayerSafe* GameCreatePlayerSafe(Game& game) {
  PlayerSafe* floor = game.world.Create<PlayerSafe>(PlayerSafe::kLeft, 0);
  return floor->Alive() ? floor : nullptr;
}

void SafeFloorStep(Game& game) {
  Globals& gl = game.g;
  if (gl.g_ObjSafeReborn <= 0) return;
  if (--gl.g_ObjSafeReborn > 0) return;
  // A floor whose bonus ran out while it waited would only hum for a frame.
  if (gl.g_BonusBallSafeTimer <= 0 || game.world.Exists<PlayerSafe>()) return;
  GameCreatePlayerSafe(game);
}

}  // namespace nubo
