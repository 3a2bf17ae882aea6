#include "effects/BGFogEffect.h"

#include <algorithm>

#include "core/Game.h"

namespace nubo {

void FogStep(Game& game) {
  const int lines = game.g.g_LineCounter;
  if (lines <= 90) return;
  if (!game.world.Exists<BGFogEffect>() && lines < 240)
    game.world.Create<BGFogEffect>(0, 0);
  else if (lines >= 240)
    game.world.DestroyAll<BGFogEffect>();
}

double BGFogEffect::StartX(int direction) const {
  const double half = SpriteWidth() / 2;
  return direction > 0 ? -half : g().g_GameWidth + half;
}

void BGFogEffect::Create() {
  depth = kDepth;
  SetSprite(game->Sprite("spr_BGFogEffect"));
  image_speed = 0;
  image_alpha = 0;
  change_intensity = 0;
  // The fog is only a sight: its draws come from the effects' own generator.
  Random& rng = game->effectsRng;
  change_intensity_delay = (2 + rng.Int(4)) * game->FrameRate();
  NewBank();
  y = g().g_GameHeight * 3 / 4;
}

void BGFogEffect::NewBank() {
  Random& rng = game->effectsRng;
  image_index = rng.Int(kFrames - 1);
  in_out = rng.Int(1) == 0 ? -1 : 1;
  x = StartX(in_out);
}

void BGFogEffect::Step() {
  switch (change_intensity) {
    case 0:
      if (change_intensity_delay > 0) {
        --change_intensity_delay;
      } else {
        // Only the first wait is in seconds: the next bank follows within a few frames.
        change_intensity_delay = 2 + game->effectsRng.Int(4);
        change_intensity = 1;
      }
      break;
    case 1:
      // Steps of a thousandth do not add up to exactly 1 in floating point: the last one
      // rounds, so that the fade in takes its 1000 frames and not one more.
      image_alpha += kFadeIn;
      if (image_alpha >= 1 - kFadeIn / 2) {
        image_alpha = 1;
        change_intensity = 2;
      }
      break;
    case 2:
      image_alpha -= kFadeOut;
      if (image_alpha <= kFadeOut / 2) {
        image_alpha = 0;
        change_intensity = 0;
        NewBank();
      }
      break;
    default:
      break;
  }
  x += in_out / 2.0;
}

}  // namespace nubo
