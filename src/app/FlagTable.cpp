/*
 * Lists each command-line flag as a row of constant data that carries its own function for writing
 * to the Options, and offers three ways to read that list. FindFlag takes a typed word to its row;
 * the row's apply then checks the value and either stores it and returns true, or fills in the
 * error and returns false. Flags gives the rows as they stand, while FlagEntries folds
 * alternatives together for the help and manual listings. Row order matters, both for those
 * listings and because an alternative joins the row above it. Several rows store the value before
 * they check it, so Options must not be used after a false.
 */
#include "app/FlagTable.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iterator>

#include "core/Scene.h"
#include "platform/System.h"
#include "platform/Utf8.h"

namespace nubo {
namespace {

// True only when the entire text is one number that fits N. The type of the caller's variable
// decides what passes: "-1" is a number for the signed frame count but not for the unsigned seed,
// so signed callers test the lower bound themselves.
template <class N>
bool Whole(const std::string& s, N& out) {
  // from_chars ignores the locale and takes no leading space or plus sign, so " 5" and "+5" are
  // refused. A number too large for N comes back as an error and leaves out as it was.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The end pointer must reach the end of the text, or "12px" would pass as 12. In that case out
  // has already been set to 12 although the result is false, so callers may trust it only after
  // true.
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

using T = Flag::Takes;
using S = Flag::Shown;

// The manual's paragraphs are troff: a line that starts with a dot is a request (.B bold,
// .I italic, .BR and .IR alternate fonts), "\-" is a dash that a command line types.
const Flag kFlags[] = {
    {.name = "--windowed",
     .shown = S::OnANewLine,
     .help = "play in a window (default) or on the whole screen",
     .manual = "Play in a window (the default) or on the whole screen.",
     .apply =
         [](const std::string&, Options& o, std::string&) {
           // Both this row and the next leave windowed true, so fullscreen is the field that tells
           // them apart.
           o.windowed = true;
           // Cleared so that the flag applied last wins: without this, --fullscreen followed by
           // --windowed would stay on the whole screen.
           o.fullscreen = false;
           return true;
         }},
    {.name = "--fullscreen",
     .apply =
         [](const std::string&, Options& o, std::string&) {
           o.fullscreen = true;
           o.windowed = true;
           return true;
         }},
    {.name = "--window-size",
     .takes = T::Word,
     .value = "WxH",
     .help = "open the window at W x H pixels (default: the\n"
             "field's shape, as tall as the screen allows)",
     .manual = R"(Open the window at
.IR W " \(mu " H
pixels (default: the field's shape, as tall as the screen allows).)",
     .apply =
         [](const std::string& v, Options& o, std::string& error) {
           // Splits at the first lower-case x: "800x600" gives x = 3, then "800" and "600".
           // "800X600" has no split and is refused, and "800x600x2" fails because its second part,
           // "600x2", is not a whole number.
           const auto x = v.find('x');
           // The order of the tests matters: the search result is checked before it is used to cut
           // the text, and the sizes are compared only once both have been parsed. Each side must
           // be from 1 to 16384, so 0, which stands for a window fitted to the display, cannot be
           // typed.
           if (x == std::string::npos || !Whole(v.substr(0, x), o.windowWidth) ||
               !Whole(v.substr(x + 1), o.windowHeight) || o.windowWidth < 1 || o.windowHeight < 1 ||
               o.windowWidth > 16384 || o.windowHeight > 16384) {
             error = "--window-size: expected WxH in pixels, got " + Escaped(v);
             return false;
           }
           return true;
         }},
    {.name = "--renderer",
     .takes = T::Word,
     .value = "KIND",
     .help = "auto (default; NUBO_RENDERER sets it too), accelerated\n"
             "or software: auto takes the graphics card, but the\n"
             "game's own canvas where there is none or it is software",
     .manual = R"(.B auto
(the default;
.B NUBO_RENDERER
sets it too),
.B accelerated
or
.BR software :
auto takes the graphics card, but the game's own canvas where there is none or it is
software.)",
     .apply =
         [](const std::string& v, Options& o, std::string& error) {
           // Matched exactly, capitals included. An empty value is refused too, which keeps the
           // empty string in Options meaning that the flag was not given.
           if (v != "auto" && v != "accelerated" && v != "software") {
             error = "--renderer: expected auto, accelerated or software, got " + Escaped(v);
             return false;
           }
           o.renderer = v;
           return true;
         }},
    {.name = "--mute",
     .help = "no sound device",
     .manual = "No sound device.",
     .apply =
         [](const std::string&, Options& o, std::string&) {
           o.mute = true;
           return true;
         }},
    {.name = "--headless",
     .shown = S::OnANewLine,
     .help = "no window, no sound device; runs as fast as it can",
     .manual = "No window, no sound device; runs as fast as it can.",
     .apply =
         [](const std::string&, Options& o, std::string&) {
           o.headless = true;
           return true;
         }},
    {.name = "--no-draw",
     .help = "skip drawing (with --headless)",
     .manual = R"(Skip drawing (with
.BR \-\-headless ).)",
     .apply =
         [](const std::string&, Options& o, std::string&) {
           o.noDraw = true;
           return true;
         }},
    {.name = "--check-drawing",
     .help = "draw each frame whole as well as where it changed, and\n"
             "end at the first pixel that differs (also NUBO_CHECK_DRAWING=1)",
     .manual = R"(Draw each frame on the processor's canvas both ways, whole and only where it
changed, and end the run with exit status 1 at the first pixel that differs, naming the frame
and what drew there. Slow; for tests. Also set by the environment variable
.BR NUBO_CHECK_DRAWING
(any value but 0).)",
     .apply =
         [](const std::string&, Options& o, std::string&) {
           o.checkDrawing = true;
           return true;
         }},
    {.name = "--frames",
     .takes = T::Word,
     .value = "N",
     .help = "stop after N frames",
     .manual = R"(Stop after
.I N
frames. Without it the run goes on until its window is closed, a signal ends it (see
.BR SIGNALS )
or the player leaves from the menu.)",
     .apply =
         [](const std::string& v, Options& o, std::string& error) {
           // "-1" parses as a long, so the sign needs its own test; otherwise it would pass as the
           // default that means no limit. A count of 0 is accepted.
           if (!Whole(v, o.frames) || o.frames < 0) {
             error = "--frames: not a frame count: " + Escaped(v);
             return false;
           }
           return true;
         }},
    {.name = "--seed",
     .takes = T::Word,
     .value = "N",
     .help = "seed of the random generator (default: the clock)",
     .manual = "Seed of the random generator (default: the clock).",
     .apply =
         [](const std::string& v, Options& o, std::string& error) {
           // Parsed into a local so that the optional is filled only by a good value. A seed of 0
           // therefore stays distinct from no seed at all, and the full unsigned 64-bit range is
           // open, with anything above it refused rather than wrapped.
           std::uint64_t s;
           if (!Whole(v, s)) {
             error = "--seed: not a whole number: " + Escaped(v);
             return false;
           }
           o.seed = s;
           return true;
         }},
    {.name = "--scene",
     .takes = T::Word,
     .value = "NAME",
     .help = "start in this scene right after start-up:\n"
             "Init Logo Flags MainMenu Credits HighScore Info\n"
             "GameOver PreGame EndlessGame",
     .manual = "Start in this scene right after start-up: Init, Logo, Flags, MainMenu, Credits, "
               "HighScore,\nInfo, GameOver, PreGame or EndlessGame.",
     .apply =
         [](const std::string& v, Options& o, std::string& error) {
           o.scene = v;
           // A negative result means that no scene has this name. Only validity is settled here:
           // the name is kept as text, and the number is not stored.
           if (SceneFromName(o.scene) < 0) {
             error = "--scene: no such scene: " + Escaped(o.scene);
             return false;
           }
           return true;
         }},
    {.name = "--input",
     .takes = T::Path,
     .value = "FILE",
     .shown = S::OnANewLine,
     .help = "replay scripted input (the --record format)",
     .manual = R"(Replay scripted input (the
.B \-\-record
format).)",
     .apply =
         [](const std::string& v, Options& o, std::string&) {
           // Nothing is checked here, and the function cannot fail: it relies on the row being
           // marked T::Path, for which an empty word is to be refused before the value gets this
           // far. The other T::Path rows work the same way.
           o.input = v;
           return true;
         }},
    {.name = "--record",
     .takes = T::Path,
     .value = "FILE",
     .help = "write every input the run received",
     .manual = "Write every input the run received, with its seed.",
     .apply =
         [](const std::string& v, Options& o, std::string&) {
           o.record = v;
           return true;
         }},
    {.name = "--trace",
     .takes = T::Path,
     .value = "FILE",
     .help = "write one JSON object a line for each game event",
     .manual = "Write one JSON object a line for each game event.",
     .apply =
         [](const std::string& v, Options& o, std::string&) {
           o.trace = v;
           return true;
         }},
    {.name = "--report",
     .takes = T::Path,
     .value = "FILE",
     .help = "write one JSON object of figures at exit",
     .manual = "Write one JSON object of figures at exit.",
     .apply =
         [](const std::string& v, Options& o, std::string&) {
           o.report = v;
           return true;
         }},
    {.name = "--screenshot",
     .takes = T::Word,
     .value = "FRAME:FILE",
     .shown = S::OnANewLine,
     .repeatable = true,
     .help = "save that frame's picture as PNG (repeatable)",
     .manual = "Save that frame's picture as PNG (repeatable).",
     .apply =
         [](const std::string& v, Options& o, std::string& error) {
           // The first colon ends the frame number, so the file name may hold colons of its own:
           // "120:a:b.png" is frame 120 and the file "a:b.png".
           const auto colon = v.find(':');
           nubo::Screenshot s;
           // Refuses a missing colon, a missing or negative frame, and an empty file name: in
           // "120:" the colon is at 3 and the size is 4, so nothing follows it.
           if (colon == std::string::npos || !Whole(v.substr(0, colon), s.frame) || s.frame < 0 ||
               colon + 1 >= v.size()) {
             error = "--screenshot: expected FRAME:FILE, got " + Escaped(v);
             return false;
           }
           s.path = v.substr(colon + 1);
           // Added to the list rather than replacing it, which is what makes the flag repeatable.
           // The order stays as typed, and a frame given twice is kept twice.
           o.screenshots.push_back(s);
           return true;
         }},
    {.name = "--save-dir",
     .takes = T::Word,
     .value = "DIR",
     .shown = S::OnANewLine,
     .help = "keep the save file in DIR (an absolute path)",
     .manual = R"(Keep the save file in
.IR DIR ,
an absolute path (an empty or relative one is refused); a missing folder is made.)",
     .apply =
         [](const std::string& v, Options& o, std::string& error) {
           // Never another place in its stead: an empty name would fall back to the player's
           // own profile, a relative one would land wherever the program was started from.
           if (v.empty()) {
             // An empty path is not absolute either, so the next test would also stop it; this one
             // exists to give a clearer message.
             error = "--save-dir: empty folder name";
             return false;
           }
           // What counts as absolute follows the platform: a leading slash is enough on Linux,
           // while Windows wants a drive or a network root as well. Whether the folder exists is
           // not asked here.
           if (!std::filesystem::path(v).is_absolute()) {
             error = "--save-dir: not an absolute path: " + ShownPath(v);
             return false;
           }
           o.saveDir = v;
           return true;
         }},
    {.name = "--os",
     .takes = T::Word,
     .value = "KIND",
     .help = "behave as windows, macos, linux, ios, android, tizen",
     .manual = "Behave as windows, macos, linux, ios, android or tizen.",
     .apply =
         [](const std::string& v, Options& o, std::string& error) {
           o.os = v;
           // Needed only as the place for the lookup's answer. The options keep the name, so
           // whoever needs the kind has to look it up again.
           OsKind k;
           if (!OsFromName(o.os, k)) {
             error = "--os: unknown system kind: " + Escaped(o.os);
             return false;
           }
           return true;
         }},
    {.name = "--config",
     .takes = T::Word,
     .value = "NAME",
     .help = "build configuration name (Default, Paid, Steam, ...)",
     .manual = "Build configuration name (Default, KAVO_PAID, Paid, Paid_Clean, Steam, Amazon).",
     .apply =
         [](const std::string& v, Options& o, std::string& error) {
           o.config = v;
           // A misspelt name would quietly play as a build that exists nowhere.
           static const char* const kConfigs[] = {"Default",    "KAVO_PAID", "Paid",
                                                  "Paid_Clean", "Steam",     "Amazon"};
           // Compares the text, not the pointers, since one side is a std::string; case counts, so
           // "steam" is refused. A new configuration has to be added to the list above, to the
           // error message and to the manual text.
           if (std::none_of(std::begin(kConfigs), std::end(kConfigs),
                            [&](const char* c) { return o.config == c; })) {
             error =
                 "--config: expected Default, KAVO_PAID, Paid, Paid_Clean, Steam or Amazon, got " +
                 Escaped(o.config);
             return false;
           }
           return true;
         }},
    {.name = "--lang",
     .takes = T::Word,
     .value = "CODE",
     .help = "system language code: en, it, pt-BR, it_IT.UTF-8, ...\n"
             "(2 or 3 letters, then an optional region)",
     .manual = R"(System language code: two or three letters, optionally followed by a region or
script after
.B \-
or
.BR _ ,
a character set after
.B .
and a modifier after
.B @
(en, it, pt\-BR, it_IT.UTF\-8); anything else is refused.
Only the first two letters choose the language.)",
     .apply =
         [](const std::string& v, Options& o, std::string& error) {
           o.lang = v;
           // Tests the shape alone, so a made-up code such as "zz" passes.
           if (!LanguageCodeShape(o.lang)) {
             error = "--lang: expected a language code (en, it, pt-BR, it_IT.UTF-8), got " +
                     Escaped(o.lang);
             return false;
           }
           return true;
         }},
    {.name = "--date",
     .takes = T::Word,
     .value = "DATE",
     .synopsisValue = "YYYY-MM-DD[THH:MM[:SS]]",
     .shown = S::OnANewLine,
     .help = "a fixed date and time for the clock: YYYY-MM-DD,\n"
             "optionally then THH:MM[:SS] or \"HH:MM[:SS]\" after a space",
     .manual = R"(A fixed date and time for the clock:
.IR YYYY \- MM \- DD [ T\c
.IR HH : MM [: SS ]],
or a space in place of the
.BR T ;
anything after the last field is refused.)",
     .apply =
         [](const std::string& v, Options& o, std::string& error) {
           o.date = v;
           // The parsed number is dropped: this call only proves that the text is well formed, and
           // the options carry the text itself.
           double dt;
           if (!ParseDate(o.date, dt)) {
             error = "--date: not a date: " + Escaped(o.date) +
                     " (expected YYYY-MM-DD, then THH:MM[:SS] or a space and HH:MM[:SS])";
             return false;
           }
           return true;
         }},
    {.name = "--assets",
     .takes = T::Path,
     .value = "DIR",
     .help = "the asset folder (default: found from where the\n"
             "program is: PREFIX/share/nubo for PREFIX/bin/nubo)",
     .manual =
         R"(The asset folder. By default the program looks, in this order, in the checkout's assets when
it runs in the folder it was built in,
in
.I PREFIX/share/nubo
beside an installed
.IR PREFIX/bin/nubo ,
and in the checkout it was built from.)",
     .apply =
         [](const std::string& v, Options& o, std::string&) {
           // Taken as typed: unlike --save-dir, a relative folder is accepted.
           o.assets = v;
           return true;
         }},
    {.name = "--autoplay",
     .help = "a built-in player plays",
     .manual = "A built-in player plays.",
     .apply =
         [](const std::string&, Options& o, std::string&) {
           o.autoplay = true;
           return true;
         }},
    {.name = "--control",
     .takes = T::Word,
     .value = "buttons|slide",
     .shown = S::OnANewLine,
     .help = "this run's control type; the saved one stays",
     .manual = "This run's control type; the saved choice stays as it was, unless the player "
               "switches it on the options page.",
     .apply =
         [](const std::string& v, Options& o, std::string& error) {
           // The numbers are those that Options documents for control. A refused word leaves the
           // field alone, so -1, the saved choice, remains unless an earlier value was applied.
           if (v == "buttons")
             o.control = 0;
           else if (v == "slide")
             o.control = 1;
           else {
             error = "--control: expected buttons or slide, got " + Escaped(v);
             return false;
           }
           return true;
         }},
    {.name = "--game-service",
     .takes = T::Word,
     .value = "STATE",
     .help = "the stand-in leaderboard service: none, or any of\n"
             "available,logged-in,failing (default: none; a log-in\n"
             "the game asks for succeeds from the next frame)",
     .manual = R"(The stand-in leaderboard service:
.BR none ,
or any of
.BR available , logged\-in , failing
(default: none; a log-in the game asks for succeeds from the next frame).)",
     .apply = [](const std::string& v, Options& o,
                 std::string& error) { return ParseGameService(v, o, error); }},
    {.name = "--help",
     .alias = "-h",
     .shown = S::NotInSynopsis,
     .help = "this text",
     .manual = "Print the options and exit.",
     .apply =
         [](const std::string&, Options& o, std::string&) {
           // Only notes the request; printing the text and ending the run are left to the reader
           // of this field.
           o.help = true;
           return true;
         }},
};

}  // namespace

// The span views a constant array that lasts as long as the program, so it and pointers to its
// rows may be kept.
std::span<const Flag> Flags() {
  return kFlags;
}

// Builds a new list on each call. The --windowed row opens an entry and --fullscreen, which has no
// help text, adds its name to it, giving one entry with two names whose flag is the --windowed
// row. Aliases are not among the names; they stay in the row.
std::vector<FlagEntry> FlagEntries() {
  std::vector<FlagEntry> out;
  for (const Flag& f : kFlags) {
    // An alternative joins whatever entry was opened last, so moving such a row would attach it to
    // another flag's text. The second test keeps back() from being called on an empty list.
    if (f.Alternative() && !out.empty())
      out.back().names.push_back(f.name);
    else
      out.push_back({&f, {f.name}});
  }
  return out;
}

// Matches whole words only: "--window" finds nothing, and neither does "--seed=5", so a value
// joined to its flag must be cut off before the call.
const Flag* FindFlag(std::string_view word) {
  // Goes through the rows, not the entries, so that --fullscreen is found with its own apply. The
  // alias is tested for null first because a string_view cannot be compared with a null pointer.
  for (const Flag& f : kFlags)
    if (word == f.name || (f.alias && word == f.alias)) return &f;
  return nullptr;
}

}  // namespace nubo
