// The accelerated back end: the field is a texture of SDL's renderer, letter-boxed into the
// window at the end of each frame; small pictures share texture pages, and copies that share a
// texture and a blend mode in a row are counted as the one draw the renderer makes of them.
// Made by ChooseDrawTarget for a window with a graphics card worth the name.
#pragma once

#include <memory>

#include "platform/DrawTarget.h"

namespace nubo {

// Takes the renderer, and destroys it with the target.
std::unique_ptr<DrawTarget> MakeRendererTarget(SDL_Renderer* renderer);

}  // namespace nubo
