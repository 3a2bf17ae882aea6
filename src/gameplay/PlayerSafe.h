// PlayerSafe: the safe floor, an electric strip at the hero's feet from x = 32 across the field
// while the safe bonus lasts. It is a Block, so the ball bounces off it as off the walls. It
// will not appear through a ball: it then waits a second and tries again, for as long as a ball
// is in the way and the bonus lasts. It turns red in its last two seconds.
#pragma once

#include "gameplay/Block.h"
#include "platform/Audio.h"

namespace nubo {

class Game;

class PlayerSafe : public Kind<PlayerSafe, Block> {
 public:
  static constexpr const char* kKindName = "PlayerSafe";
  static constexpr double kLeft = 32;   // units; it spans the field between the side walls
  static constexpr double kXScale = 2;  // drawn and colliding over twice its picture's width
  static constexpr double kAboveFeet = 8;
  static constexpr int kRetrySeconds = 1;
  static constexpr int kRedSeconds = 2;  // its last seconds, shown red

  VoiceId snd = 0;  // = 0 // its looping hum

  void Create() override;
  void Step() override;
  void Draw() override;
  void SceneEnd() override;
  void Destroyed() override;

 private:
  void StopHum();
};

// A safe floor at the hero's feet; null when a ball is in its place (it will try again).
PlayerSafe* GameCreatePlayerSafe(Game& game);

// The play controller's retry, once a frame in play: when the wait set by a floor that could not
// appear runs out, the floor tries again, unless one stands already or the bonus is over.
void SafeFloorStep(Game& game);

}  // namespace nubo
