// Runner: the program around the game. It opens the platform, starts the game, feeds it input
// from the window, a script or the autoplayer, paces the frames in a window (exactly 60 steps a
// second) or runs them as fast as it can headless, takes screenshots, records input, ends the run
// on the window's close or a signal to end alike, and at exit makes the last saves and writes the
// report.
#pragma once

#include "app/CommandLine.h"

namespace nubo {

// The whole program; returns its exit code (0 fine, 1 start-up failed, 2 bad command line).
int RunProgram(int argc, const char* const* argv);

}  // namespace nubo
