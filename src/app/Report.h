// The report `--report FILE` writes at exit: how the frames were timed, how big the run grew,
// and the figures of the games played.
#pragma once

#include <string>
#include <vector>

#include "app/FrameTimes.h"
#include "app/PlayStats.h"
#include "core/Game.h"

namespace nubo {

struct RunFigures {
  long frames = 0;
  FrameTimes updateUs;  // every frame's update, microseconds
  FrameTimes drawUs;    // the frames that were drawn: their drawing, microseconds
  long drawnFrames = 0;
  // With an SDL renderer, each drawn frame's draws (runs of one texture and one blend mode).
  FrameTimes drawBatches;
  FrameTimes redrawnPixels;           // field pixels drawn per frame drawn
  const char* drawing = "none";       // "window", "headless" (software, no window) or "none"
  std::string renderer, rendererWhy;  // the renderer that drew, and why it was chosen
  int peakEntities = 0;
  // From the program's start to the end of its first frame (the platform opened, the first
  // scene's pictures decoded and drawn), milliseconds.
  double firstFrameMs = 0;
};

// False when the file cannot be written.
bool WriteReport(const std::string& path, const Game& game, const RunFigures& run,
                 const PlayStats& stats);

}  // namespace nubo
