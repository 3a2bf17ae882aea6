// What the pause screen's buttons share: where they draw, when they hold still, and how the
// screen is taken down.
#pragma once

#include "core/Button.h"

namespace nubo {

// In front of the pause screen's picture.
inline constexpr int kPauseButtonDepth = -1000;
// The switches and the exit hold still while a message box is open or a fade runs.
inline constexpr unsigned kPauseRefusal = kRefuseMessageBox | kRefuseFade;

// The resume and exit buttons take the display's scale.
void ScaleToDisplay(Button& button);
// Removes the pause screen and its four buttons.
void RemovePauseScreen(Game& game);

}  // namespace nubo
