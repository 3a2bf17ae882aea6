#include "gameplay/BrickElectroEffect.h"

#include <cmath>

#include "core/Game.h"
#include "effects/Lightning.h"

namespace nubo {

void BrickElectroEffect::Create() {
  sprite_index = game->Sprite("spr_BrickElectroEffect");
  image_speed = 0;
  // The strip starts at the wall's left edge whichever brick released it.
  x = 32;
  timer = static_cast<int>(std::lround(0.5 * game->FrameRate()));
}

void BrickElectroEffect::Step() {
  if (timer <= 0) {
    Destroy();
    return;
  }
  --timer;
}

void BrickElectroEffect::Draw() {
  DrawLightning(*game, x, y, x + SpriteWidth(), y, {0, 198, 255}, kWhite, {255, 132, 0}, 3, 11);
}

}  // namespace nubo
