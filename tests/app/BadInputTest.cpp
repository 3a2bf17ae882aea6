// The program given bad input of every kind: a flag's value missing, malformed, out of range or
// absurd; a picture, sound, font, manifest or scene layout missing, cut short, corrupt, far too
// large or many, or a fifo, a socket, a folder or a link to a device in its place, in a copy of
// the asset folder; an input script of the same kinds; an output path that cannot be written.
// Each run ends by itself with one line from the game naming what was wrong and a failing exit
// code, or plays on with a documented default; never a crash, a hang, memory without bound or a
// file said to be written that was not.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "platform/HeadlessPlatform.h"

namespace nubo {
namespace {

namespace fs = std::filesystem;

// What a case does to its copy of the asset folder before the run. A path the assets do not
// hold makes a new file there: an input script's cases put theirs in the copy too.
struct Damage {
  enum Kind {
    None,
    Remove,
    Truncate,
    Replace,
    Append,
    Folder,
    Patch,
    Insert,
    DropLine,
    Fifo,
    Socket,
    Link,
  } kind = None;
  std::string path;  // inside the asset folder
  // The bytes put in; DropLine: how the line dropped starts; Link: where the link points.
  std::string bytes;
  std::size_t keep = 0;  // Truncate: the bytes kept; Patch and Insert: where the bytes go
  // Bytes too many to make for every run of the test program: made for the case's run alone.
  std::string (*make)() = nullptr;
};

struct BadInput {
  const char* what;
  // The run's words; {tmp} is the case's own folder, {assets} its asset folder, '' an empty word.
  std::string args;
  int code;          // the exit code
  std::string says;  // a piece of the game's one line on stderr; "" when it says nothing
  Damage damage = {};
  const char* written = nullptr;  // a file the run must leave behind, in {tmp}
  // The run's environment: NAME=VALUE sets, -NAME unsets, separated by spaces. A run given an
  // environment starts in {tmp}.
  const char* env = nullptr;
  const char* absent = nullptr;  // a file or folder the run must not make, in {tmp}
};

const std::string kRun = "--headless --frames 30 --save-dir {tmp}/save ";
const std::string kQuick = "--headless --no-draw --frames 30 --save-dir {tmp}/save ";

Damage Removed(const std::string& path) {
  return {Damage::Remove, path, "", 0};
}
Damage Cut(const std::string& path, std::size_t keep) {
  return {Damage::Truncate, path, "", keep};
}
Damage Replaced(const std::string& path, std::string bytes) {
  return {Damage::Replace, path, std::move(bytes)};
}
Damage Replaced(const std::string& path, std::string (*make)()) {
  return {Damage::Replace, path, "", 0, make};
}
Damage Appended(const std::string& path, std::string bytes) {
  return {Damage::Append, path, std::move(bytes)};
}
Damage Appended(const std::string& path, std::string (*make)()) {
  return {Damage::Append, path, "", 0, make};
}
Damage AFolder(const std::string& path) {
  return {Damage::Folder, path, "", 0};
}
Damage Patched(const std::string& path, std::size_t at, std::string bytes) {
  return {Damage::Patch, path, std::move(bytes), at};
}
Damage Inserted(const std::string& path, std::size_t at, std::string (*make)()) {
  return {Damage::Insert, path, "", at, make};
}
Damage WithoutLine(const std::string& path, std::string start) {
  return {Damage::DropLine, path, std::move(start), 0};
}
Damage AFifo(const std::string& path) {
  return {Damage::Fifo, path, "", 0};
}
Damage ASocket(const std::string& path) {
  return {Damage::Socket, path, "", 0};
}
Damage LinkedTo(const std::string& path, std::string target) {
  return {Damage::Link, path, std::move(target), 0};
}

std::string Junk(std::size_t n, std::string head = "") {
  std::string s = std::move(head);
  std::uint32_t x = 2463534242u;
  while (s.size() < n) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    s += static_cast<char>(x & 0xFF);
  }
  return s;
}

const std::string kPngHead = "\x89PNG\r\n\x1a\n";

std::string Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}
std::string Le(std::uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i));
  return s;
}

// A PNG chunk, its checksum whole: nothing but its size can be held against it.
std::string Chunk(const std::string& type, const std::string& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : type + data) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return Be32(static_cast<std::uint32_t>(data.size())) + type + data + Be32(~crc);
}
// Right after a picture's header chunk, where a text or a colour profile goes.
constexpr std::size_t kAfterPngHeader = 33;

// A PNG that declares w x h (8-bit RGBA) and holds junk after its header: whatever reads past
// the header to decode it has already trusted the size.
std::string PngDeclaring(std::uint32_t w, std::uint32_t h) {
  return Junk(3000, kPngHead + Be32(13) + "IHDR" + Be32(w) + Be32(h) +
                        std::string("\x08\x06\0\0\0", 5) + Be32(0));
}

// A PCM WAV whole in every byte it declares, of `samples` silent sample frames.
std::string Wav(int channels, std::uint32_t rate, int bits, std::uint32_t samples) {
  const std::uint32_t frame = channels * bits / 8, data = samples * frame;
  return "RIFF" + Le(36 + data, 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) + Le(channels, 2) +
         Le(rate, 4) + Le(rate * frame, 4) + Le(frame, 2) + Le(bits, 2) + "data" + Le(data, 4) +
         std::string(data, '\0');
}
const char* const kPicture = "sprites/spr_BrickRed.png";
const char* const kSound = "sounds/snd_PlayerHitBall.wav";
const char* const kMusic = "music/track07.ogg";
const char* const kFont = "fonts/Dosis-ExtraBold.otf";
const char* const kFallback = "fonts/DroidSansFallbackFull.ttf";
const char* const kScene = "scenes/EndlessGame.scene";

// `count` lines made by `line` from their numbers.
template <class Line>
std::string Lines(int count, Line line) {
  std::string s;
  for (int i = 0; i < count; ++i) s += line(i) + "\n";
  return s;
}
// `count` manifest entries of one kind, named more0, more1, ..., each "KIND NAME PATH".
std::string Entries(int count, const std::string& kind, const std::string& path) {
  return Lines(count, [&](int i) { return kind + " more" + std::to_string(i) + " " + path; });
}

const BadInput kCases[] = {
    // Flags.
    {"unknown flag", kQuick + "--bogus", 2, "unknown flag: --bogus"},
    {"empty word", kQuick + "''", 2, "unknown flag"},
    {"frames without a value", kQuick + "--frames", 2, "--frames needs a value"},
    {"frames not a number", kQuick + "--frames ten", 2, "--frames: not a frame count"},
    {"frames negative", kQuick + "--frames -1", 2, "--frames"},
    {"frames past any count", kQuick + "--frames 99999999999999999999", 2, "--frames"},
    {"frames zero", kQuick + "--frames 0", 0, ""},
    {"seed without a value", kQuick + "--seed", 2, "--seed needs a value"},
    {"seed negative", kQuick + "--seed -5", 2, "--seed: not a whole number"},
    {"seed in exponent form", kQuick + "--seed 1e3", 2, "--seed"},
    {"seed past 64 bits", kQuick + "--seed 18446744073709551616", 2, "--seed"},
    {"seed the largest", kQuick + "--seed 18446744073709551615", 0, ""},
    {"scene without a value", kQuick + "--scene", 2, "--scene needs a value"},
    {"scene unknown", kQuick + "--scene Nowhere", 2, "--scene: no such scene"},
    {"scene in other capitals", kQuick + "--scene endlessgame", 2, "--scene"},
    {"scene empty", kQuick + "--scene ''", 2, "--scene"},
    {"window size zero", kQuick + "--window-size 0x0", 2, "--window-size"},
    {"window size one number", kQuick + "--window-size 640", 2, "--window-size"},
    {"window size three numbers", kQuick + "--window-size 640x960x2", 2, "--window-size"},
    {"window size negative", kQuick + "--window-size -640x960", 2, "--window-size"},
    {"window size absurd", kQuick + "--window-size 99999x99999", 2, "--window-size"},
    {"renderer unknown", kQuick + "--renderer fast", 2, "--renderer"},
    {"control unknown", kQuick + "--control mouse", 2, "--control"},
    {"game service unknown", kQuick + "--game-service everything", 2, "--game-service"},
    {"game service trailing comma", kQuick + "--game-service available,", 2, "--game-service"},
    {"os unknown", kQuick + "--os amiga", 2, "--os: unknown system kind"},
    {"os without a value", kQuick + "--os", 2, "--os needs a value"},
    {"config misspelt", kQuick + "--config steam", 2, "--config"},
    {"lang empty", kQuick + "--lang ''", 2, "--lang"},
    // A language the game has no texts for plays in English, as on such a system.
    {"lang unknown", kQuick + "--lang xx-Nowhere", 0, ""},
    {"lang one letter", kQuick + "--lang e", 2, "--lang: expected a language code"},
    {"lang a word", kQuick + "--lang english", 2, "--lang"},
    {"lang a path", kQuick + "--lang ../it", 2, "--lang"},
    {"lang region cut short", kQuick + "--lang it_", 2, "--lang"},
    {"lang with terminal bytes", kQuick + "--lang it\x1b[2J", 2, "got it\\x1B[2J"},
    {"lang with a region", kQuick + "--lang pt-BR", 0, ""},
    {"lang a locale name", kQuick + "--lang it_IT.UTF-8", 0, ""},
    {"date not a date", kQuick + "--date yesterday", 2, "--date: not a date"},
    {"date 30 February", kQuick + "--date 2024-02-30", 2, "--date"},
    {"date hour 24", kQuick + "--date 2024-01-01T24:00", 2, "--date"},
    {"date before 1900", kQuick + "--date 1899-12-31", 2, "--date"},
    {"date five-digit year", kQuick + "--date 99999-01-01", 2, "--date"},
    {"date trailing junk", kQuick + "--date 2026-06-15x", 2, "--date: not a date"},
    {"date time trailing junk", kQuick + "--date 2026-06-15T12:30x", 2, "--date"},
    {"date signed month", kQuick + "--date 2026-+6-15", 2, "--date"},
    {"date hour alone", kQuick + "--date 2026-06-15T12", 2, "--date"},
    {"date seconds cut short", kQuick + "--date 2026-06-15T12:30:", 2, "--date"},
    {"date with seconds", kQuick + "--date 2026-06-15T12:30:45", 0, ""},
    {"unknown flag with terminal bytes", kQuick + "--bo\x07gus\x9b", 2, "--bo\\x07gus\\x9B"},
    {"trace given a flag for its file", kQuick + "--trace --autoplay", 2, "--trace needs a value"},
    {"trace empty path", kQuick + "--trace ''", 2, "--trace: an empty path"},
    {"report empty path", kQuick + "--report ''", 2, "--report: an empty path"},
    {"record empty path", kQuick + "--record ''", 2, "--record: an empty path"},
    {"input empty path", kQuick + "--input ''", 2, "--input: an empty path"},
    {"assets empty path", kQuick + "--assets ''", 2, "--assets: an empty path"},
    {"screenshot without a file", kRun + "--screenshot 12", 2, "--screenshot"},
    {"screenshot empty file", kRun + "--screenshot 12:", 2, "--screenshot"},
    {"screenshot frame not a number", kRun + "--screenshot x:{tmp}/a.png", 2, "--screenshot"},
    {"screenshot frame negative", kRun + "--screenshot -1:{tmp}/a.png", 2, "--screenshot"},
    {"screenshot frame past any count", kRun + "--screenshot 99999999999999999999:{tmp}/a.png", 2,
     "--screenshot"},
    {"screenshot without drawing", kQuick + "--screenshot 5:{tmp}/a.png", 2,
     "--screenshot needs drawing"},
    {"no drawing in a window", "--no-draw --frames 5", 2, "--no-draw needs --headless"},
    {"input missing", kQuick + "--input {tmp}/none.txt", 2, "cannot read the file"},
    {"input a folder", kQuick + "--input {tmp}", 2, "cannot read the file (a folder, not a file)"},
    {"input binary junk", kQuick + "--input {tmp}/junk.txt", 2, "junk.txt:1:"},
    // A device is no script, endless or empty.
    {"input endless", kQuick + "--input /dev/zero", 2,
     "/dev/zero: cannot read the file (a device, not a file)"},
    {"input the null device", kQuick + "--input /dev/null", 2,
     "/dev/null: cannot read the file (a device, not a file)"},
    {"input empty", kQuick + "--input {tmp}/empty.txt", 0, ""},
    // A fifo no one writes to would hold the start for ever in its opening.
    {"input a fifo", kQuick + "--input {assets}/input.txt", 2,
     "input.txt: cannot read the file (a fifo, not a file)", AFifo("input.txt")},
    {"input a socket", kQuick + "--input {assets}/input.txt", 2,
     "input.txt: cannot read the file (a socket, not a file)", ASocket("input.txt")},
    {"input a link to a device", kQuick + "--input {assets}/input.txt", 2,
     "input.txt: cannot read the file (a device, not a file)", LinkedTo("input.txt", "/dev/zero")},
    // Every event of a frame reaches the game at once, and every event is kept for the run.
    {"input of too many events on one frame", kQuick + "--input {assets}/input.txt", 2,
     "input.txt:10001: more than 10000 events on one frame",
     Replaced("input.txt", Lines(10001, [](int) { return std::string("0 key_down A"); }))},
    {"input of too many events", kQuick + "--input {assets}/input.txt", 2,
     "input.txt:1000001: more than 1000000 events in the script",
     Replaced(
         "input.txt",
         +[] {
           return Lines(1000001, [](int i) { return std::to_string(i / 3) + " focus_lost"; });
         })},
    {"assets missing", kQuick + "--assets {tmp}/nowhere", 1, "cannot read the asset folder"},
    {"assets a file", kQuick + "--assets {tmp}/junk.txt", 1, "cannot read the asset folder"},
    // A save folder that cannot be made: the game plays on without saving and says so.
    {"save folder a file", "--headless --no-draw --frames 30 --save-dir {tmp}/junk.txt", 0,
     "cannot write the save file"},
    // A save folder is never replaced by another place: not the player's own profile for an
    // empty name, not a place under wherever the program started for a relative one.
    {"save folder empty", "--headless --no-draw --frames 30 --save-dir ''", 2,
     "--save-dir: empty folder name"},
    {"save folder relative", "--headless --no-draw --frames 30 --save-dir rel/dir", 2,
     "--save-dir: not an absolute path: rel/dir"},
    // The environment names no usable folder: the game plays on without saving and says why
    // (on the game-over screen too), and writes nowhere, not at the filesystem's root.
    {"home empty",
     "--headless --no-draw --frames 30",
     0,
     "no folder to save in: HOME is empty",
     {},
     nullptr,
     "HOME= -XDG_DATA_HOME"},
    {"home unset",
     "--headless --no-draw --frames 30",
     0,
     "no folder to save in: HOME is not set",
     {},
     nullptr,
     "-HOME -XDG_DATA_HOME"},
    {"home relative",
     "--headless --no-draw --frames 30",
     0,
     "HOME is not an absolute path: \"rel\"",
     {},
     nullptr,
     "HOME=rel -XDG_DATA_HOME",
     "rel"},
    {"data home relative",
     "--headless --no-draw --frames 30",
     0,
     "XDG_DATA_HOME is not an absolute path: \"share\"",
     {},
     nullptr,
     "XDG_DATA_HOME=share",
     "share"},
    // A renderer the environment names wrongly: the default one draws, as the line says.
    {"renderer from the environment unknown",
     kQuick,
     0,
     "NUBO_RENDERER: expected auto",
     {},
     nullptr,
     "NUBO_RENDERER=fast"},

    // The asset folder.
    {"picture missing", kRun + "--assets {assets}", 1, kPicture, Removed(kPicture)},
    {"picture empty", kRun + "--assets {assets}", 1, kPicture, Replaced(kPicture, "")},
    {"picture cut short", kRun + "--assets {assets}", 1, kPicture, Cut(kPicture, 120)},
    {"picture corrupt", kRun + "--assets {assets}", 1, kPicture,
     Replaced(kPicture, Junk(3000, kPngHead))},
    {"picture header only", kQuick + "--assets {assets}", 1, kPicture, Cut(kPicture, 16)},
    {"picture a folder", kRun + "--assets {assets}", 1, kPicture, AFolder(kPicture)},
    // Neither a fifo nor a device is opened as a picture: the first would hold the start for ever,
    // the second read without end.
    {"picture a fifo", kRun + "--assets {assets}", 1,
     std::string(kPicture) + ": a fifo, not a file", AFifo(kPicture)},
    {"picture a fifo without drawing", kQuick + "--assets {assets}", 1,
     std::string(kPicture) + ": a fifo, not a file", AFifo(kPicture)},
    {"picture a link to a device", kRun + "--assets {assets}", 1,
     std::string(kPicture) + ": a device, not a file", LinkedTo(kPicture, "/dev/zero")},
    {"picture a socket", kRun + "--assets {assets}", 1,
     std::string(kPicture) + ": a socket, not a file", ASocket(kPicture)},
    // Texts beside the pixels, which the decoder would keep a copy of (inflated, for compressed
    // ones), however large.
    {"picture with a text of 2 MB", kRun + "--assets {assets}", 1,
     std::string(kPicture) + ": a chunk of 2097152 bytes (tEXt), more than the 1 MB",
     Inserted(
         kPicture, kAfterPngHeader,
         +[] {
           return Chunk("tEXt", "Comment" + std::string(1, '\0') + std::string((2 << 20) - 8, 'x'));
         })},
    {"picture with many compressed texts", kRun + "--assets {assets}", 1,
     std::string(kPicture) + ": more than 4 compressed chunks",
     Inserted(
         kPicture, kAfterPngHeader,
         +[] {
           std::string texts;
           for (int i = 0; i < 5; ++i)
             texts += Chunk("zTXt", "Comment" + std::string(2, '\0') + "x");
           return texts;
         })},
    // Refused from the header, before a pixel is decoded (the run would take gigabytes).
    {"picture declaring 20000 x 20000", kRun + "--assets {assets}", 1,
     "a picture of 20000 x 20000 pixels, not the 64 x 32",
     Replaced(kPicture, PngDeclaring(20000, 20000))},
    {"picture declaring 20000 x 20000 without drawing", kQuick + "--assets {assets}", 1,
     "20000 x 20000", Replaced(kPicture, PngDeclaring(20000, 20000))},
    {"picture not its frames' size", kRun + "--assets {assets}", 1, "not the 64 x 32",
     Replaced(kPicture, PngDeclaring(128, 32))},
    {"picture header not first", kQuick + "--assets {assets}", 1, "not a PNG picture",
     Replaced(kPicture, Junk(3000, kPngHead + Be32(13) + "tEXt"))},
    {"sound missing", kQuick + "--assets {assets}", 1, kSound, Removed(kSound)},
    {"sound a fifo", kQuick + "--assets {assets}", 1, std::string(kSound) + ": a fifo, not a file",
     AFifo(kSound)},
    {"sound a link to a device", kQuick + "--assets {assets}", 1,
     std::string(kSound) + ": a device, not a file", LinkedTo(kSound, "/dev/zero")},
    {"sound cut in its header", kQuick + "--assets {assets}", 1, kSound, Cut(kSound, 30)},
    {"sound cut in its samples", kQuick + "--assets {assets}", 1, kSound, Cut(kSound, 200)},
    {"sound corrupt", kQuick + "--assets {assets}", 1, kSound,
     Replaced(kSound, Junk(4000, "RIFF\xff\xff\xff\xffWAVEfmt \xf0\xff\xff\xff"))},
    {"sound of eight channels", kQuick + "--assets {assets}", 1, "8 channels at 44100 Hz",
     Replaced(kSound, Wav(8, 44100, 16, 100))},
    {"sound at 100 Hz", kQuick + "--assets {assets}", 1, "1 channels at 100 Hz",
     Replaced(kSound, Wav(1, 100, 8, 100))},
    {"sound of 61 seconds", kQuick + "--assets {assets}", 1, "61 seconds",
     Replaced(kSound, Wav(1, 8000, 8, 8000 * 61))},
    {"sound of a minute", kQuick + "--assets {assets}", 0, "",
     Replaced(kSound, Wav(1, 8000, 8, 8000 * 60))},
    {"music missing", kQuick + "--assets {assets}", 1, kMusic, Removed(kMusic)},
    {"music a fifo", kQuick + "--assets {assets}", 1, std::string(kMusic) + ": a fifo, not a file",
     AFifo(kMusic)},
    {"music a link to a device", kQuick + "--assets {assets}", 1,
     std::string(kMusic) + ": a device, not a file", LinkedTo(kMusic, "/dev/zero")},
    {"music of six channels", kQuick + "--assets {assets}", 1, "6 channels",
     Patched(kMusic, 39, "\x06")},
    {"music at 1 MHz", kQuick + "--assets {assets}", 1, "1000000 Hz",
     Patched(kMusic, 40, Le(1000000, 4))},
    {"music cut short", kQuick + "--assets {assets}", 1, kMusic, Cut(kMusic, 40)},
    {"music corrupt", kQuick + "--assets {assets}", 1, kMusic, Replaced(kMusic, Junk(5000))},
    {"font missing", kQuick + "--assets {assets}", 1, kFont, Removed(kFont)},
    {"font cut short", kQuick + "--assets {assets}", 1, kFont, Cut(kFont, 500)},
    {"font corrupt", kQuick + "--assets {assets}", 1, kFont, Replaced(kFont, Junk(5000))},
    {"font a fifo", kQuick + "--assets {assets}", 1,
     std::string(kFont) + ": cannot load font (a fifo, not a file)", AFifo(kFont)},
    {"fallback font a link to a device", kQuick + "--assets {assets}", 1,
     std::string(kFallback) + ": cannot load font (a device, not a file)",
     LinkedTo(kFallback, "/dev/zero")},
    // The window's icon is read only in a window; one that cannot be read leaves the window
    // without it. (The offscreen driver's graphics library leaves a table behind that the
    // sanitizer build cannot name once the library is gone, as the accelerated tests' does.)
    {"icon a fifo", "--frames 30 --mute --save-dir {tmp}/save --assets {assets}", 0,
     "icon.png: cannot show the window's icon", AFifo("icon.png"), nullptr,
     "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0"},
    {"pictures manifest missing", kQuick + "--assets {assets}", 1, "pictures.manifest: missing",
     Removed("pictures.manifest")},
    {"audio manifest missing", kQuick + "--assets {assets}", 1, "audio.manifest: missing",
     Removed("audio.manifest")},
    {"fonts manifest missing", kQuick + "--assets {assets}", 1, "fonts.manifest: missing",
     Removed("fonts.manifest")},
    {"manifest line cut short", kQuick + "--assets {assets}", 1,
     "pictures.manifest:", Appended("pictures.manifest", "sprite spr_Cut")},
    {"manifest junk", kQuick + "--assets {assets}", 1,
     "audio.manifest:1:", Replaced("audio.manifest", Junk(2000))},
    {"manifest absurd size", kQuick + "--assets {assets}", 1, "bad value for w",
     Appended("pictures.manifest", "sprite spr_Huge sprites/spr_BrickRed.png w=2000000000\n")},
    {"manifest unknown kind", kQuick + "--assets {assets}", 1, "unknown kind: video",
     Appended("fonts.manifest", "video v a.mp4\n")},
    {"manifest a fifo", kQuick + "--assets {assets}", 1,
     "audio.manifest: cannot read the manifest (a fifo, not a file)", AFifo("audio.manifest")},
    {"manifest a link to a device", kQuick + "--assets {assets}", 1,
     "pictures.manifest: cannot read the manifest (a device, not a file)",
     LinkedTo("pictures.manifest", "/dev/zero")},
    {"manifest a folder", kQuick + "--assets {assets}", 1,
     "fonts.manifest: cannot read the manifest (a folder, not a file)", AFolder("fonts.manifest")},
    {"manifest larger than 1 MB", kQuick + "--assets {assets}", 1,
     "pictures.manifest: cannot read the manifest (larger than 1 MB)",
     Appended(
         "pictures.manifest", +[] { return std::string(1 << 20, '#'); })},
    // Every entry is loaded at start-up, each font with every fallback.
    {"manifest of too many entries", kQuick + "--assets {assets}", 1,
     "more than 4096 entries in the manifests",
     Appended("pictures.manifest", Entries(5000, "sprite", "sprites/spr_BrickRed.png"))},
    {"manifest of too many fonts", kQuick + "--assets {assets}", 1,
     "more than 64 fonts and fallbacks",
     Appended("fonts.manifest", Entries(60, "font", "fonts/Dosis-ExtraBold.otf size=30"))},
    // What the manifest's pictures, sounds and fonts hold together, decoded or kept whole.
    {"manifest pictures of too many pixels", kQuick + "--assets {assets}", 1,
     "the manifest's pictures together pass 67108864 pixels",
     Appended("pictures.manifest", Entries(110, "sprite", "sprites/spr_BG9.png"))},
    {"manifest effects of too long", kQuick + "--assets {assets}", 1,
     "the manifest's effects together pass 10 minutes",
     Appended("audio.manifest", Entries(300, "sound", "sounds/snd_BonusFireBall.wav"))},
    {"manifest tracks of too many bytes", kQuick + "--assets {assets}", 1,
     "the manifest's tracks together pass 256 MB",
     Appended("audio.manifest", Entries(260, "music", "music/track10.ogg"))},
    // The same file by another path each time (fonts/./x, fonts/././x, ...) is read anew.
    {"manifest fonts of too many bytes", kQuick + "--assets {assets}", 1,
     "the manifest's fonts together pass 64 MB",
     Appended("fonts.manifest", Lines(17,
                                      [](int i) {
                                        std::string dots;
                                        for (int k = 0; k <= i; ++k) dots += "/.";
                                        return "fallback fb" + std::to_string(i) + " fonts" + dots +
                                               "/DroidSansFallbackFull.ttf";
                                      }))},
    // A picture the game draws that the manifest lacks would be a wall of invisible bricks.
    {"manifest without a picture the game draws", kQuick + "--assets {assets}", 1,
     "the manifests name no picture spr_BrickRed, which the game draws",
     WithoutLine("pictures.manifest", "sprite spr_BrickRed ")},
    {"manifest without a sound the game plays", kQuick + "--assets {assets}", 1,
     "the manifests name no sound snd_BrickBreak, which the game plays",
     WithoutLine("audio.manifest", "sound snd_BrickBreak ")},
    {"manifest without a font the game writes with", kQuick + "--assets {assets}", 1,
     "the manifests name no font font_Menu, which the game writes with",
     WithoutLine("fonts.manifest", "font font_Menu ")},
    {"scene missing", kQuick + "--assets {assets}", 1, "cannot read the scene layout",
     Removed(kScene)},
    {"scene a fifo", kQuick + "--assets {assets}", 1,
     "cannot read the scene layout (a fifo, not a file)", AFifo(kScene)},
    {"scene a link to a device", kQuick + "--assets {assets}", 1,
     "cannot read the scene layout (a device, not a file)", LinkedTo(kScene, "/dev/zero")},
    {"scene larger than 1 MB", kQuick + "--assets {assets}", 1,
     "cannot read the scene layout (larger than 1 MB)",
     Appended(
         kScene, +[] { return std::string(1 << 20, '#'); })},
    {"scene of too many things", kQuick + "--assets {assets}", 1, "more than 1000 things placed",
     Appended(kScene, Lines(1001, [](int) { return std::string("Block 1 2"); }))},
    {"scenes folder missing", kQuick + "--assets {assets}", 1, "cannot read the scene layout",
     Removed("scenes")},
    {"scene line cut short", kQuick + "--assets {assets}", 1, "expected KIND X Y",
     Appended(kScene, "Block 320")},
    {"scene unknown kind", kQuick + "--assets {assets}", 1, "unknown kind Dragon",
     Appended(kScene, "Dragon 1 2\n")},
    {"scene numbers not numbers", kQuick + "--assets {assets}", 1, "expected KIND X Y",
     Appended(kScene, "Block nan 1e999\n")},
    {"scene bad option", kQuick + "--assets {assets}", 1, "bad value: depth=deep",
     Appended(kScene, "Block 1 2 depth=deep\n")},
    {"scene depth past any", kQuick + "--assets {assets}", 1, "out of range: depth=-9e79",
     Appended(kScene, "Block 1 2 depth=-9e79\n")},
    {"scene scale not a number", kQuick + "--assets {assets}", 1, "out of range: xscale=nan",
     Appended(kScene, "Block 1 2 xscale=nan\n")},
    {"scene place far off", kQuick + "--assets {assets}", 1, "a place far off the field",
     Appended(kScene, "Block 1e300 2\n")},
    {"scene junk", kQuick + "--assets {assets}", 1,
     "MainMenu.scene:", Replaced("scenes/MainMenu.scene", Junk(1500, "Block 1 2 "))},

    // Outputs that cannot be written: a missing folder, a folder in the way, a full disk and a
    // file no one may write, not even the administrator.
    {"trace in a missing folder", kQuick + "--trace {tmp}/no/t.jsonl", 1, "cannot write the trace"},
    {"trace a folder", kQuick + "--trace {tmp}", 1, "cannot write the trace"},
    {"trace on a full disk", kQuick + "--trace /dev/full", 1, "/dev/full: cannot write the trace"},
    // A path reads as it was typed: a Windows-like one keeps its single backslashes.
    {"trace where a backslash names a folder", kQuick + "--trace {tmp}/C:\\Users\\t.jsonl/x", 1,
     "/C:\\Users\\t.jsonl/x: cannot write the trace"},
    {"trace unwritable", kQuick + "--trace /proc/version", 1, "cannot write the trace"},
    {"trace written", kQuick + "--trace {tmp}/t.jsonl", 0, "", {}, "t.jsonl"},
    {"report in a missing folder", kQuick + "--report {tmp}/no/r.json", 1,
     "cannot write the report"},
    {"report a folder", kQuick + "--report {tmp}", 1, "cannot write the report"},
    {"report on a full disk", kQuick + "--report /dev/full", 1, "/dev/full: cannot write"},
    {"report unwritable", kQuick + "--report /proc/version", 1, "cannot write the report"},
    {"record in a missing folder", kQuick + "--record {tmp}/no/r.txt", 1, "cannot write the file"},
    {"record a folder", kQuick + "--record {tmp}", 1, "cannot write the file"},
    {"record on a full disk", kQuick + "--record /dev/full", 1, "/dev/full: cannot write"},
    {"record unwritable", kQuick + "--record /proc/version", 1, "cannot write the file"},
    {"screenshot in a missing folder", kRun + "--screenshot 5:{tmp}/no/s.png", 1,
     "cannot save the screenshot"},
    {"screenshot a folder", kRun + "--screenshot 5:{tmp}", 1, "cannot save the screenshot"},
    {"screenshot on a full disk", kRun + "--screenshot 5:/dev/full", 1,
     "/dev/full: cannot save the screenshot"},
    {"screenshot unwritable", kRun + "--screenshot 5:/proc/version", 1,
     "cannot save the screenshot"},
    {"screenshot after the last frame", kRun + "--screenshot 30:{tmp}/s.png", 1,
     "the run ended before frame 30"},
    {"screenshot written", kRun + "--screenshot 29:{tmp}/s.png", 0, "", {}, "s.png"},
};

std::string Filled(std::string s, const std::string& tmp, const std::string& assets) {
  const std::pair<std::string, std::string> fills[] = {{"{tmp}", tmp}, {"{assets}", assets}};
  for (const auto& [key, value] : fills)
    for (std::size_t at; (at = s.find(key)) != std::string::npos;) s.replace(at, key.size(), value);
  return s;
}

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w == "''" ? "" : w);
  return out;
}

// A copy of the asset folder made of links to the real files, except along the damaged path,
// whose folders are real so that the damage stays in the copy.
std::string DamagedAssets(const std::string& root, const Damage& d) {
  const fs::path real = NUBO_ASSET_DIR;
  const fs::path copy = fs::path(root) / "assets";
  fs::path inside;
  fs::create_directories(copy);
  auto link = [](const fs::path& from, const fs::path& to, const fs::path& keep) {
    for (const auto& e : fs::directory_iterator(from))
      if (e.path().filename() != keep) fs::create_symlink(e.path(), to / e.path().filename());
  };
  const fs::path rel = d.path;
  link(real, copy, *rel.begin());
  for (auto part = rel.begin(); std::next(part) != rel.end(); ++part) {
    inside /= *part;
    fs::create_directories(copy / inside);
    link(real / inside, copy / inside, *std::next(part));
  }
  const fs::path target = copy / rel;
  const fs::path source = real / rel;
  const std::string bytes = d.make ? d.make() : d.bytes;
  auto read = [&] {
    std::ifstream in(source, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  auto write = [&](const std::string& out) { std::ofstream(target, std::ios::binary) << out; };
  switch (d.kind) {
    case Damage::None:
    case Damage::Remove:
      break;
    case Damage::Truncate:
      write(read().substr(0, d.keep));
      break;
    case Damage::Replace:
      write(bytes);
      break;
    case Damage::Folder:
      fs::create_directories(target);
      break;
    case Damage::Append:
      write(read() + "\n" + bytes);
      break;
    case Damage::Patch:
      write(read().replace(d.keep, bytes.size(), bytes));
      break;
    case Damage::Insert:
      write(read().insert(d.keep, bytes));
      break;
    case Damage::DropLine: {
      std::istringstream lines(read());
      std::string kept;
      for (std::string line; std::getline(lines, line);)
        if (line.rfind(bytes, 0) != 0) kept += line + "\n";
      write(kept);
      break;
    }
    case Damage::Fifo:
      if (mkfifo(target.c_str(), 0600) != 0) ADD_FAILURE() << "no fifo at " << target;
      break;
    case Damage::Socket: {
      // The socket's name stays in the folder after the socket is closed.
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      const int s = socket(AF_UNIX, SOCK_STREAM, 0);
      if (target.string().size() >= sizeof addr.sun_path) ADD_FAILURE() << "too long: " << target;
      target.string().copy(addr.sun_path, sizeof addr.sun_path - 1);
      if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        ADD_FAILURE() << "no socket at " << target;
      close(s);
      break;
    }
    case Damage::Link:
      fs::create_symlink(bytes, target);
      break;
  }
  return copy.string();
}

// How a run ended, and what it said on stderr.
struct Outcome : test::Ended {
  std::string err;
};

// Runs the program with its own words (no shell between), stderr into a file, and a guard that
// kills a run still going after a minute: a hang fails as a hang, not as the test's timeout.
Outcome RunNubo(const std::vector<std::string>& words, const std::string& errFile,
                const char* env) {
  const pid_t child = test::StartNubo(words, errFile, [env, &errFile] {
    if (!env) return;
    std::istringstream settings(env);
    for (std::string w; settings >> w;) {
      if (w.front() == '-')
        unsetenv(w.c_str() + 1);
      else
        putenv(strdup(w.c_str()));
    }
    if (chdir(fs::path(errFile).parent_path().c_str()) != 0) _exit(125);
  });
  return {test::WaitForChild(child, 60), test::Slurp(errFile)};
}

// A case shows as its name in the test's messages.
void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.what;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, IsNamedOnceAndNeverCrashesHangsOrClaimsAFile) {
  const BadInput& c = GetParam();
  test::TempDir tmp;
  tmp.Write("junk.txt", Junk(3000));
  tmp.Write("empty.txt", "");
  const std::string assets =
      c.damage.kind == Damage::None ? "" : DamagedAssets(tmp.Dir(), c.damage);
  const Outcome r =
      RunNubo(Words(Filled(c.args, tmp.Dir(), assets)), tmp.File("stderr.txt"), c.env);

  ASSERT_FALSE(r.hung) << "still running after a minute";
  ASSERT_TRUE(r.exited) << "ended by signal " << r.signal << "\n" << r.err;
  EXPECT_EQ(r.code, c.code) << r.err;
  EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
  // Nothing of the input reaches the terminal raw: no control byte but the line ends.
  for (const char ch : r.err) {
    const auto b = static_cast<unsigned char>(ch);
    EXPECT_FALSE((b < 0x20 && b != '\n') || b == 0x7F)
        << "a raw byte " << int(b) << " in " << r.err;
  }
  std::vector<std::string> said;
  std::istringstream lines(r.err);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("nubo: ", 0) == 0) said.push_back(line);
  // Every line is the game's own, libraries' too (a bad command line adds the usage).
  if (c.code != 2) {
    std::istringstream all(r.err);
    for (std::string line; std::getline(all, line);) EXPECT_EQ(line.rfind("nubo: ", 0), 0u) << line;
  }
  if (c.says.empty()) {
    EXPECT_TRUE(said.empty()) << r.err;
  } else {
    ASSERT_EQ(said.size(), 1u) << r.err;
    EXPECT_NE(said[0].find(Filled(c.says, tmp.Dir(), assets)), std::string::npos) << said[0];
  }
  if (c.written) {
    EXPECT_GT(fs::file_size(tmp.File(c.written)), 0u);
  }
  if (c.absent) {
    EXPECT_FALSE(fs::exists(tmp.File(c.absent))) << c.absent;
  }
}

std::string CaseName(const ::testing::TestParamInfo<BadInput>& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Program, BadInputTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace nubo
