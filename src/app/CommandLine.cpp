#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "core/Scene.h"
#include "platform/System.h"
#include "platform/Utf8.h"

namespace nubo {
namespace {

template <class T>
bool Whole(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool Letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool Digit(char c) {
  return c >= '0' && c <= '9';
}
bool LetterOrDigit(char c) {
  return Letter(c) || Digit(c);
}

// The flags that take a value: a word after one of them that is itself a flag means its value
// was left out, not a file named "--headless".
bool IsFlag(const std::string& word) {
  static const char* const kFlags[] = {
      "--help",   "-h",          "--windowed", "--fullscreen", "--window-size", "--renderer",
      "--mute",   "--headless",  "--no-draw",  "--autoplay",   "--control",     "--game-service",
      "--frames", "--seed",      "--scene",    "--input",      "--record",      "--trace",
      "--report", "--save-dir",  "--assets",   "--config",     "--lang",        "--os",
      "--date",   "--screenshot"};
  return std::any_of(std::begin(kFlags), std::end(kFlags),
                     [&](const char* f) { return word == f; });
}

// Reads `count` digits (or, with `upTo`, one to `count`) at s[at], moving `at` past them.
bool Digits(const std::string& s, std::size_t& at, int count, bool upTo, int& out) {
  int n = 0;
  out = 0;
  while (n < count && at < s.size() && Digit(s[at])) {
    out = out * 10 + (s[at++] - '0');
    ++n;
  }
  return upTo ? n >= 1 : n == count;
}

}  // namespace

bool LanguageCodeShape(const std::string& code) {
  // The longest a locale name of this shape reasonably gets ("sr_Latn_RS.ISO-8859-2@latin").
  if (code.size() > 35) return false;
  std::size_t i = 0;
  while (i < code.size() && Letter(code[i])) ++i;
  if (i < 2 || i > 3) return false;
  while (i < code.size() && (code[i] == '_' || code[i] == '-')) {
    const std::size_t start = ++i;
    while (i < code.size() && LetterOrDigit(code[i])) ++i;
    if (i == start || i - start > 8) return false;
  }
  if (i < code.size() && code[i] == '.') {
    const std::size_t start = ++i;
    while (i < code.size() && (LetterOrDigit(code[i]) || code[i] == '-')) ++i;
    if (i == start) return false;
  }
  if (i < code.size() && code[i] == '@') {
    const std::size_t start = ++i;
    while (i < code.size() && LetterOrDigit(code[i])) ++i;
    if (i == start) return false;
  }
  return i == code.size();
}

const char* Usage() {
  return "usage: nubo [--windowed | --fullscreen] [--window-size WxH] [--renderer KIND] [--mute]\n"
         "            [--headless] [--no-draw] [--frames N] [--seed N] [--scene NAME]\n"
         "            [--input FILE] [--record FILE] [--trace FILE] [--report FILE]\n"
         "            [--screenshot FRAME:FILE]...\n"
         "            [--save-dir DIR] [--os KIND] [--config NAME] [--lang CODE]\n"
         "            [--date YYYY-MM-DD[THH:MM[:SS]]] [--assets DIR] [--autoplay]\n"
         "            [--control buttons|slide] [--game-service STATE]\n"
         "\n"
         "  --windowed, --fullscreen  play in a window (default) or on the whole screen\n"
         "  --window-size WxH         open the window at W x H pixels (default: the\n"
         "                            field's shape, as tall as the screen allows)\n"
         "  --renderer KIND           auto (default; NUBO_RENDERER sets it too), accelerated\n"
         "                            or software: auto takes the graphics card, but the\n"
         "                            game's own canvas where there is none or it is software\n"
         "  --mute                    no sound device\n"
         "  --headless                no window, no sound device; runs as fast as it can\n"
         "  --no-draw                 skip drawing (with --headless)\n"
         "  --frames N                stop after N frames\n"
         "  --seed N                  seed of the random generator (default: the clock)\n"
         "  --scene NAME              start in this scene right after start-up:\n"
         "                            Init Logo Flags MainMenu Credits HighScore Info\n"
         "                            GameOver PreGame EndlessGame\n"
         "  --input FILE              replay scripted input (the --record format)\n"
         "  --record FILE             write every input the run received\n"
         "  --trace FILE              write one JSON object a line for each game event\n"
         "  --report FILE             write one JSON object of figures at exit\n"
         "  --screenshot FRAME:FILE   save that frame's picture as PNG (repeatable)\n"
         "  --save-dir DIR            keep the save file in DIR (an absolute path)\n"
         "  --os KIND                 behave as windows, macos, linux, ios, android, tizen\n"
         "  --config NAME             build configuration name (Default, Paid, Steam, ...)\n"
         "  --lang CODE               system language code: en, it, pt-BR, it_IT.UTF-8, ...\n"
         "                            (2 or 3 letters, then an optional region)\n"
         "  --date DATE               a fixed date and time for the clock: YYYY-MM-DD,\n"
         "                            optionally then THH:MM[:SS] or \"HH:MM[:SS]\" after a space\n"
         "  --assets DIR              the asset folder (default: found from where the\n"
         "                            program is: PREFIX/share/nubo for PREFIX/bin/nubo)\n"
         "  --autoplay                a built-in player plays\n"
         "  --control buttons|slide   this run's control type; the saved one stays\n"
         "  --game-service STATE      the stand-in leaderboard service: none, or any of\n"
         "                            available,logged-in,failing (default: none; a log-in\n"
         "                            the game asks for succeeds from the next frame)\n"
         "  --help                    this text\n";
}

bool ParseDate(const std::string& text, double& datetime) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  std::size_t at = 0;
  auto sep = [&](char c) { return at < text.size() && text[at++] == c; };
  // The year in four digits, the other fields in one or two; the time after a "T" or a space;
  // nothing after the last field.
  if (!Digits(text, at, 4, false, y) || !sep('-') || !Digits(text, at, 2, true, mo) || !sep('-') ||
      !Digits(text, at, 2, true, d))
    return false;
  if (at < text.size()) {
    if (text[at] != 'T' && text[at] != ' ') return false;
    ++at;
    if (!Digits(text, at, 2, true, h) || !sep(':') || !Digits(text, at, 2, true, mi)) return false;
    if (at < text.size() && (!sep(':') || !Digits(text, at, 2, true, s))) return false;
    if (at != text.size()) return false;
  }
  if (y < 1900 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return false;
  datetime = System::MakeDateTime(y, mo, d, h, mi, s);
  // 29 February of a common year would land on 1 March.
  int cy, cm, cd;
  System::Date(datetime, cy, cm, cd);
  return cy == y && cm == mo && cd == d;
}

bool ParseGameService(const std::string& text, Options& o, std::string& error) {
  bool available = false, loggedIn = false, failing = false;
  if (text != "none") {
    std::size_t start = 0;
    while (true) {
      const std::size_t comma = text.find(',', start);
      const std::string word =
          text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (word == "available")
        available = true;
      else if (word == "logged-in")
        loggedIn = true;
      else if (word == "failing")
        failing = true;
      else {
        error =
            "--game-service: expected none or available,logged-in,failing, got " + Escaped(text);
        return false;
      }
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  o.serviceAvailable = available;
  o.serviceLoggedIn = loggedIn;
  o.servicePostsFail = failing;
  return true;
}

bool ParseCommandLine(int argc, const char* const* argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc || IsFlag(argv[i + 1])) {
        error = flag + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // A file flag given an empty word would quietly do without its file.
    auto path = [&](std::string& out) {
      if (!value(out)) return false;
      if (out.empty()) error = flag + ": an empty path";
      return !out.empty();
    };
    std::string v;
    if (flag == "--help" || flag == "-h")
      o.help = true;
    else if (flag == "--windowed") {
      o.windowed = true;
      o.fullscreen = false;
    } else if (flag == "--fullscreen") {
      o.fullscreen = true;
      o.windowed = true;
    } else if (flag == "--window-size") {
      if (!value(v)) return false;
      const auto x = v.find('x');
      if (x == std::string::npos || !Whole(v.substr(0, x), o.windowWidth) ||
          !Whole(v.substr(x + 1), o.windowHeight) || o.windowWidth < 1 || o.windowHeight < 1 ||
          o.windowWidth > 16384 || o.windowHeight > 16384) {
        error = "--window-size: expected WxH in pixels, got " + Escaped(v);
        return false;
      }
    } else if (flag == "--renderer") {
      if (!value(v)) return false;
      if (v != "auto" && v != "accelerated" && v != "software") {
        error = "--renderer: expected auto, accelerated or software, got " + Escaped(v);
        return false;
      }
      o.renderer = v;
    } else if (flag == "--mute")
      o.mute = true;
    else if (flag == "--headless")
      o.headless = true;
    else if (flag == "--no-draw")
      o.noDraw = true;
    else if (flag == "--autoplay")
      o.autoplay = true;
    else if (flag == "--control") {
      if (!value(v)) return false;
      if (v == "buttons")
        o.control = 0;
      else if (v == "slide")
        o.control = 1;
      else {
        error = "--control: expected buttons or slide, got " + Escaped(v);
        return false;
      }
    } else if (flag == "--game-service") {
      if (!value(v) || !ParseGameService(v, o, error)) return false;
    } else if (flag == "--frames") {
      if (!value(v)) return false;
      if (!Whole(v, o.frames) || o.frames < 0) {
        error = "--frames: not a frame count: " + Escaped(v);
        return false;
      }
    } else if (flag == "--seed") {
      if (!value(v)) return false;
      std::uint64_t s;
      if (!Whole(v, s)) {
        error = "--seed: not a whole number: " + Escaped(v);
        return false;
      }
      o.seed = s;
    } else if (flag == "--scene") {
      if (!value(o.scene)) return false;
      if (SceneFromName(o.scene) < 0) {
        error = "--scene: no such scene: " + Escaped(o.scene);
        return false;
      }
    } else if (flag == "--input") {
      if (!path(o.input)) return false;
    } else if (flag == "--record") {
      if (!path(o.record)) return false;
    } else if (flag == "--trace") {
      if (!path(o.trace)) return false;
    } else if (flag == "--report") {
      if (!path(o.report)) return false;
    } else if (flag == "--save-dir") {
      if (!value(o.saveDir)) return false;
      // Never another place in its stead: an empty name would fall back to the player's own
      // profile, a relative one would land wherever the program was started from.
      if (o.saveDir.empty()) {
        error = "--save-dir: empty folder name";
        return false;
      }
      if (!std::filesystem::path(o.saveDir).is_absolute()) {
        error = "--save-dir: not an absolute path: " + o.saveDir;
        return false;
      }
    } else if (flag == "--assets") {
      if (!path(o.assets)) return false;
    } else if (flag == "--config") {
      if (!value(o.config)) return false;
      // A misspelt name would quietly play as a build that exists nowhere.
      static const char* const kConfigs[] = {"Default",    "KAVO_PAID", "Paid",
                                             "Paid_Clean", "Steam",     "Amazon"};
      if (std::none_of(std::begin(kConfigs), std::end(kConfigs),
                       [&](const char* c) { return o.config == c; })) {
        error = "--config: expected Default, KAVO_PAID, Paid, Paid_Clean, Steam or Amazon, got " +
                Escaped(o.config);
        return false;
      }
    } else if (flag == "--lang") {
      if (!value(o.lang)) return false;
      if (!LanguageCodeShape(o.lang)) {
        error =
            "--lang: expected a language code (en, it, pt-BR, it_IT.UTF-8), got " + Escaped(o.lang);
        return false;
      }
    } else if (flag == "--os") {
      if (!value(o.os)) return false;
      OsKind k;
      if (!OsFromName(o.os, k)) {
        error = "--os: unknown system kind: " + Escaped(o.os);
        return false;
      }
    } else if (flag == "--date") {
      if (!value(o.date)) return false;
      double dt;
      if (!ParseDate(o.date, dt)) {
        error = "--date: not a date: " + Escaped(o.date) +
                " (expected YYYY-MM-DD, then THH:MM[:SS] or a space and HH:MM[:SS])";
        return false;
      }
    } else if (flag == "--screenshot") {
      if (!value(v)) return false;
      const auto colon = v.find(':');
      Screenshot s;
      if (colon == std::string::npos || !Whole(v.substr(0, colon), s.frame) || s.frame < 0 ||
          colon + 1 >= v.size()) {
        error = "--screenshot: expected FRAME:FILE, got " + Escaped(v);
        return false;
      }
      s.path = v.substr(colon + 1);
      o.screenshots.push_back(s);
    } else {
      error = "unknown flag: " + Escaped(flag);
      return false;
    }
  }
  if (o.headless) o.windowed = false;
  if (o.noDraw && !o.headless) {
    error = "--no-draw needs --headless";
    return false;
  }
  if (o.noDraw && !o.screenshots.empty()) {
    error = "--screenshot needs drawing: not with --no-draw";
    return false;
  }
  return true;
}

}  // namespace nubo
