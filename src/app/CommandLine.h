// The command line of `nubo`: the options a run is given, the parser and the usage text, both
// made from the table of flags (app/FlagTable.h), and the value checks the table's rows share.
// Used by main and the Runner. Checks and benchmarks rely on it: flags are added, never changed.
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
  bool checkDrawing = false;  // --check-drawing, or NUBO_CHECK_DRAWING set and not 0
  long frames = -1;           // -1: until the window closes or the program ends itself
  std::optional<std::uint64_t> seed;
  std::string scene;  // empty: the normal start
  std::string input, record, trace, report;
  std::vector<Screenshot> screenshots;
  std::string saveDir;
  std::string os, config, lang;
  std::string date;  // YYYY-MM-DD[THH:MM[:SS]] (or a space for the T): a fixed clock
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
// Parses the --date value into the date-time number; false when malformed: the year in four
// digits, month, day, hours, minutes and seconds in one or two, "T" or one space before the time,
// nothing else.
bool ParseDate(const std::string& text, double& datetime);
// Whether a --lang value has the shape of a language code or locale name: two or three ASCII
// letters, then any subtags of one to eight letters or digits each after "-" or "_" (a region,
// a script), then optionally ".CHARSET" and "@MODIFIER"; 35 characters at most. The game reads
// only the first two letters.
bool LanguageCodeShape(const std::string& code);
// Parses the --game-service value: "none", or a comma-separated list of available, logged-in
// and failing. False, with `error` naming the word, on anything else.
bool ParseGameService(const std::string& text, Options& out, std::string& error);

}  // namespace nubo
