// The processor's back end: the field is drawn on a SoftCanvas and shown in the window's own
// surface, letter-boxed as the renderer's field is. The canvas keeps the last frame's picture and
// each frame draws again, and sends to the window, only where it differs from it (DrawList.h);
// when the window shows the field pixel for pixel in the canvas's own format, the canvas is the
// window's surface and nothing is copied at all; at a scale, only what changed is stretched into
// it (FieldStretch.h), and the whole field when the window is new, uncovered or resized. A headless
// run takes this back end with no window: it draws the same pixels and shows them nowhere, so its
// screenshots are those of any machine. Made by ChooseDrawTarget.
#pragma once

#include <memory>

#include "platform/DrawTarget.h"

namespace nubo {

// window nullptr: headless. keepPixels false: a run that never draws keeps no canvas. check:
// every frame drawn only where it changed is drawn whole as well, and compared (Fault).
std::unique_ptr<DrawTarget> MakeCanvasTarget(SDL_Window* window, bool keepPixels, bool check);

}  // namespace nubo
