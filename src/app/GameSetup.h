// Puts a game together: the scene table, every kind a layout may name (each folder registers its
// own), and the opponents' share of play. The program, the tests and the benchmarks all build
// their games here, so a game is the same game wherever it runs.
#pragma once

#include <memory>

#include "core/Game.h"

namespace nubo {

// Every kind that a scene layout may name.
KindRegistry GameKinds();
// A game of `platform`; `scenes` replaces the scene table (a test's own scenes), null keeps it.
std::unique_ptr<Game> BuildGame(Platform& platform, std::unique_ptr<SceneSetup> scenes = nullptr);

}  // namespace nubo
