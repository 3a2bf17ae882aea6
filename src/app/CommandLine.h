// The command line of `nubo`. Checks and benchmarks rely on it: flags are added, never changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nubo {

struct Screenshot {
  long frame = 0;
  std::string path;
};

struct Options {
  bool windowed = true;
  bool fullscreen = false;
  int windowWidth = 0, windowHeight = 0;  // --window-size; 0: fitted to the display
  std::string renderer;  // --renderer auto|accelerated|software; empty: NUBO_RENDERER or auto
  bool mute = false;
  bool headless = false;
  bool noDraw = false;
  long frames = -1;  // -1: until the window closes or the program ends itself
  std::optional<std::uint64_t> seed;
  std::string scene;  // empty: the normal start
  std::string input, record, trace, report;
  std::vector<Screenshot> screenshots;
  std::string saveDir;
  std::string os, config, lang;
  std::string date;  // YYYY-MM-DD[THH:MM[:SS]]: a fixed clock
  std::string assets;
  bool autoplay = false;
  int control = -1;  // -1: as saved; 0 buttons, 1 slide
  // The stand-in game service (--game-service): available, player logged in, posts failing.
  bool serviceAvailable = false, serviceLoggedIn = false, servicePostsFail = false;
  bool help = false;
};

// Parses argv. On a bad flag or value returns false with `error` saying which.
bool ParseCommandLine(int argc, const char* const* argv, Options& out, std::string& error);
const char* Usage();
// Parses the --date value into the date-time number; false when malformed.
bool ParseDate(const std::string& text, double& datetime);
// Parses the --game-service value: "none", or a comma-separated list of available, logged-in
// and failing. False, with `error` naming the word, on anything else.
bool ParseGameService(const std::string& text, Options& out, std::string& error);

}  // namespace nubo
