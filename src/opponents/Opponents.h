// The opponents' share of play: robots, the boss wave and the UFO, as the play controller asks
// for them each frame. The composition root hands it to every game it builds.
#pragma once

#include <memory>

#include "gameplay/PlayOpponents.h"

namespace nubo {

std::shared_ptr<PlayOpponents> MakePlayOpponents();

}  // namespace nubo
