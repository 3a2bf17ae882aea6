// The system asking the program to end from outside its window: SIGTERM, SIGINT and SIGHUP on
// POSIX systems; Ctrl+C, Ctrl+Break and the console's closing on Windows. The handlers only
// raise a flag; the frame loop reads it once a frame and ends the run as a window close does,
// headless or windowed alike. SDL is told to keep its own handlers out of it (Platform::Open),
// so this is the only way a signal reaches the game.
#pragma once

namespace nubo {

// Installs the game's handlers in place of whatever was there. Calls nest: the handlers stay
// until as many releases have followed, and the last one puts the old handlers back.
void CatchEndSignals();
void ReleaseEndSignals();
// Whether the system has asked the program to end since the handlers were first installed.
bool EndSignalled();

}  // namespace nubo
