// The processor's back end: the field is drawn on a SoftCanvas and, in a window, copied into the
// window's own surface at the end of each frame, letter-boxed as the renderer's field is. A
// headless run takes this back end with no window: it draws the same pixels and shows them
// nowhere, so its screenshots are those of any machine. Made by ChooseDrawTarget.
#pragma once

#include <memory>

#include "platform/DrawTarget.h"

namespace nubo {

// window nullptr: headless. keepPixels false: a run that never draws keeps no canvas.
std::unique_ptr<DrawTarget> MakeCanvasTarget(SDL_Window* window, bool keepPixels);

}  // namespace nubo
