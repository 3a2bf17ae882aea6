/*
 * Binds the bolt template to the game's own graphics and effectsRng, leaving the caller only
 * geometry and colours to supply.
 */
#include "effects/Lightning.h"

#include "core/Game.h"

namespace nubo {

void DrawLightning(Game& game, double x1, double y1, double x2, double y2, Colour col1, Colour col2,
                   Colour glow_col, double step, double max_width) {
  DrawLightningOn(game.graphics(), game.effectsRng, x1, y1, x2, y2, col1, col2, glow_col, step,
                  max_width);
}

}  // namespace nubo
