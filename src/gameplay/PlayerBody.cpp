/*
 * Keeps the hero under the bat during play and runs the death once the ball is lost. Player picks
 * the running or standing picture, while Step here copies the bat's position. With the slide
 * control, pointer presses and drags end in SetTouched, which the bat's movement reads. Die hands
 * the position over to a chain of tweens, and the end of that chain moves the game to
 * STATE_LIFE_LOST.
 */
#include "gameplay/PlayerBody.h"

#include <algorithm>
#include <string>

#include "audio/Sfx.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "gameplay/Bonus.h"
#include "gameplay/HintArea.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerBaseGear.h"
#include "text/Messages.h"
#include "text/TextPanel.h"
#include "text/TextStyle.h"

namespace nubo {
namespace {

constexpr int kSlideHintMessage = 10;
constexpr int kFlashFrames = 7;
constexpr double kFlashAlpha = 0.5;
// The rise and the growth share kRiseSeconds, so the hero reaches its full size at the top.
constexpr double kRise = 50, kRiseSeconds = 0.7, kGrowTo = 1.2;
constexpr double kFall = 1500, kFallSeconds = 2;

bool Controllable(int s) {
  return s == STATE_PLAY || s == STATE_SERVE || s == STATE_CAUGHT;
}

}  // namespace

void PlayerBody::Create() {
  Show("spr_PlayerStand", 0.4);
  orig_y = y;
  // Kept because Die overwrites depth, and StandAgain has to put it back.
  normal_depth_ = depth;
  Graphics& gfx = game->graphics();
  const double gear = gfx.Sprite(game->Sprite("spr_PlayerBaseGear")).w;
  const double gearY = y + gfx.Sprite(game->Sprite("spr_PlayerStand")).h - 16;
  // The gears stand evenly about the field's middle at 320, since 30 + gear and 610 - gear add up
  // to 640; the left one is mirrored.
  game->world.Create<PlayerBaseGear>(30 + gear, gearY)->image_xscale = -1;
  game->world.Create<PlayerBaseGear>(610 - gear, gearY);
}

void PlayerBody::Show(const char* picture, double frames_per_frame) {
  const SpriteId id = game->Sprite(picture);
  // Run and Stand are called on every frame of movement or rest, so only a change of picture
  // restarts the animation; otherwise it would stick on frame 0. The speed is set either way,
  // which also ends the pause MoveBySlide makes by setting it to 0.
  if (sprite_index != id) {
    sprite_index = id;
    image_index = 0;
  }
  image_speed = frames_per_frame;
}

void PlayerBody::Run(bool right) {
  Show("spr_PlayerRun", 0.4);
  // The pictures face left.
  image_xscale = right ? -1 : 1;
}

void PlayerBody::Stand(double speed) {
  Show("spr_PlayerStand", speed);
}

void PlayerBody::StandAgain() {
  Stand(0.2);
  image_xscale = image_yscale = 1;
  depth = normal_depth_;
  touched = 0;
}

void PlayerBody::Step() {
  const Globals& gl = g();
  if (Controllable(gl.g_GameState)) {
    if (const Player* bat = game->world.Find<Player>()) {
      x = bat->x;
      y = bat->y + kBelowBat;
      // Updated only while the hero follows the bat, so DrawBase leaves the base in place when the
      // death tweens move y.
      orig_y = y;
    }
  } else if (gl.g_GameState == STATE_BALL_LOST) {
    Die();
  }
  const Input& in = game->input();
  // Checked besides the press event, so a pointer that went down elsewhere and slides onto the
  // hero also starts the drag.
  if (gl.g_GameControllerType == 1 && in.PointerHeld() &&
      Bounds().Contains(in.PointerX(), in.PointerY()))
    SetTouched(1);
}

void PlayerBody::Die() {
  PlaySfx(*game, "jin_DeathJingle");
  ClearFallingBonusesAndBullets(*game);
  depth = kDeathDepth;
  Show("spr_PlayerDeath", 0.4);
  // Show leaves the frame alone when the picture is already up, so the death is rewound here.
  image_index = 0;
  // Step calls Die whenever it finds STATE_BALL_LOST; leaving that state at once keeps the death
  // from starting again on the next frame.
  SetGameState(*game, STATE_DYING);
  tween = game->tweens.Start({.target = Self(),
                              .property = TweenProperty::Position,
                              .from = {x, y},
                              .to = {x, y - kRise},
                              .seconds = kRiseSeconds,
                              .ease = Ease::SineOut});
  tween1 = game->tweens.Start({.target = Self(),
                               .property = TweenProperty::Scale,
                               .from = 1,
                               .to = kGrowTo,
                               .seconds = kRiseSeconds,
                               .ease = Ease::SineIn});
  game->tweens.OnFinish(tween, [this] {
    // Read when the rise ends, so the fall starts from the top: 50 up, then 1500 down, ends 1450
    // below the place of death.
    tween2 = game->tweens.Start({.target = Self(),
                                 .property = TweenProperty::Position,
                                 .from = {x, y},
                                 .to = {x, y + kFall},
                                 .seconds = kFallSeconds,
                                 .ease = Ease::ExpoIn});
    game->tweens.OnFinish(tween2, [this] {
      for (TweenId* t : {&tween, &tween1, &tween2}) {
        game->tweens.Destroy(*t);
        *t = kNoTween;
      }
      SetGameState(*game, STATE_LIFE_LOST);
    });
  });
}

void PlayerBody::SetTouched(int on) {
  touched = on;
  // The bat keeps its own copy, the one MoveBySlide tests; both must change together.
  if (Player* bat = game->world.Find<Player>()) bat->touched = on;
}

void PlayerBody::PointerPressed(const PointerEvent&) {
  if (g().g_GameControllerType == 1) SetTouched(1);
}

void PlayerBody::PointerReleased(const PointerEvent&) {
  if (g().g_GameControllerType == 1) SetTouched(0);
}

void PlayerBody::Draw() {
  DrawBase();
  const Globals& gl = g();
  // Player::Launch sets g_InGameTutorial on the first launch, which ends the hint.
  if (gl.g_InGameTutorial == 0 && gl.g_GameControllerType == 1) DrawSlideHint();
  DrawSelf();
}

void PlayerBody::DrawBase() {
  const Globals& gl = g();
  Graphics& gfx = game->graphics();
  const SpriteId pedal = game->Sprite("spr_PlayerBaseNew");
  if (pedal == kNoSprite) return;
  const double width = gfx.Sprite(pedal).w;
  const double top = orig_y + gfx.Sprite(game->Sprite("spr_PlayerStand")).h / 2.0 - 12;
  // Each half of the base lights up while its way is pressed.
  gfx.DrawSprite(pedal, gl.g_TouchLeft || gl.KEY_LEFT ? 1 : 0, 32, top);
  gfx.DrawSprite(pedal, gl.g_TouchRight || gl.KEY_RIGHT ? 1 : 0, 32 + 2 * width, top, -1, 1);
}

void PlayerBody::DrawSlideHint() {
  // Counts draws: the opacity switches between 0 and 0.5 on every seventh, so a full flash takes
  // 14.
  if (++tuto_flash >= kFlashFrames) {
    tuto_flash = 0;
    tuto_flash_alpha = tuto_flash_alpha == 0 ? kFlashAlpha : 0;
  }
  Graphics& gfx = game->graphics();
  const TextStyle hint = HintTextStyle(VAlign::Middle, 32, 628, 0.8, kBlack);
  const std::string& text = Message(g(), kSlideHintMessage);
  // The line stands on the pale clouds of the first backdrop: a panel keeps it readable.
  const double half = std::min(304.0, TextWidth(*game, text, hint) * hint.xscale / 2 + 24);
  // With half capped at 304, the panel never reaches beyond 16 to 624.
  DrawTextPanel(*game, 320 - half, 740 - 26, 320 + half, 740 + 26);
  DrawText(*game, 320, 740, text, hint);
  const Box b = Bounds();
  gfx.DrawRect(b.left, b.top, b.right, b.bottom, kWhite, tuto_flash_alpha);
  gfx.DrawSprite(game->Sprite("spr_TutorialFinger"), 0, x, y + 64);
}

}  // namespace nubo
