/*
 * Reads asset lists from text into typed entries. LoadDirectory collects the manifest files of a
 * folder, sorts them and passes each text to Parse, which checks one line at a time and appends to
 * the lists of the same Manifest. Because the lists carry over from file to file, the entry limits
 * hold for all files together. The first bad line or unreadable file ends the load with an error,
 * and the entries added before it stay in the lists.
 */
#include "platform/Manifest.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "platform/FileRead.h"
#include "platform/Utf8.h"

namespace nubo {
namespace {

// "nan" and "inf" read as numbers, but no origin, speed or volume can be one.
bool ToNumber(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Sizes, counts and box corners within a picture: no picture is larger than the biggest texture
// a renderer makes, so neither is anything cut from one, and their products stay in range.
constexpr int kMaxPixels = 16384;

// The whole string must be the number, and an empty one fails. The default range lets box corners
// be negative: "-5" passes, "16385" does not.
bool ToInt(const std::string& s, int& out, int lo = -kMaxPixels, int hi = kMaxPixels) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

// Refuses 0, although 0 is the default of cols, w and h: a manifest gets that default by leaving
// the option out.
bool ToCount(const std::string& s, int& out) {
  return ToInt(s, out, 1, kMaxPixels);
}

// The game's manifests take 22 KB and hold 161 entries, 9 of them fonts. Every entry is loaded at
// start-up, and every font is opened once with each fallback: a manifest of a great many would
// hold the start for minutes and take gigabytes.
constexpr std::uintmax_t kMaxManifestBytes = std::uintmax_t{1} << 20;
constexpr std::size_t kMaxEntries = 4096;
constexpr std::size_t kMaxFonts = 64;

}  // namespace

bool Manifest::Parse(const std::string& text, const std::string& source, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    // Words split at white space, so a name or path cannot contain a blank.
    for (std::string s; words >> s;) w.push_back(s);
    // A '#' starts a comment only as the first character of a line's first word; behind an entry
    // it is taken as an option and refused for lacking '='.
    if (w.empty() || w[0][0] == '#') continue;
    auto fail = [&](const std::string& why) {
      error = source + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    if (w.size() < 3) return fail("expected KIND NAME PATH");
    const std::size_t fontCount = fonts.size() + fallbacks.size();
    // Tested before this line adds its entry, hence >=: the 4096th entry passes and the next is
    // refused.
    if (sprites.size() + sounds.size() + music.size() + fontCount >= kMaxEntries)
      return fail("more than " + std::to_string(kMaxEntries) + " entries in the manifests");
    if ((w[0] == "font" || w[0] == "fallback") && fontCount >= kMaxFonts)
      return fail("more than " + std::to_string(kMaxFonts) + " fonts and fallbacks");
    const std::string& kind = w[0];
    // One entry of each shape is filled in before the kind is looked at, and at most one of them
    // is stored at the end. Sounds and music share a shape.
    SpriteEntry sprite;
    sprite.name = w[1];
    sprite.path = w[2];
    SoundEntry sound;
    sound.name = w[1];
    sound.path = w[2];
    FontEntry font;
    font.name = w[1];
    font.path = w[2];
    for (std::size_t i = 3; i < w.size(); ++i) {
      // The first '=' divides the option, so a later one belongs to the value.
      auto eq = w[i].find('=');
      if (eq == std::string::npos) return fail("option without '=': " + Escaped(w[i]));
      std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
      bool ok = true;
      if (kind == "sprite") {
        if (key == "frames")
          ok = ToCount(value, sprite.frames);
        else if (key == "cols")
          ok = ToCount(value, sprite.cols);
        else if (key == "w")
          ok = ToCount(value, sprite.w);
        else if (key == "h")
          ok = ToCount(value, sprite.h);
        else if (key == "ox")
          ok = ToNumber(value, sprite.ox);
        else if (key == "oy")
          ok = ToNumber(value, sprite.oy);
        else if (key == "speed")
          ok = ToNumber(value, sprite.speed);
        else if (key == "bbox") {
          // Split by hand: a trailing comma is a missing fifth number, not nothing.
          std::array<int, 4> b{};
          std::size_t n = 0;
          // The break skips ++n, so n ends as the index of the last number: "0,0,32,48" leaves 3,
          // "1,2,3" leaves 2 and is refused, and "1,2,3,4," goes on to index 4 and is refused too.
          for (std::size_t start = 0;; ++n) {
            const std::size_t comma = value.find(',', start);
            // The n < 4 test must stand before ToInt, as it keeps b[n] inside the array. Behind
            // the last comma the length is huge and substr takes the rest.
            ok = ok && n < 4 && ToInt(value.substr(start, comma - start), b[n]);
            if (comma == std::string::npos) break;
            start = comma + 1;
          }
          ok = ok && n == 3 && b[2] > 0 && b[3] > 0;
          sprite.bbox = b;
        } else
          return fail("unknown sprite option: " + Escaped(key));
      } else if (kind == "sound" || kind == "music") {
        if (key == "volume")
          ok = ToNumber(value, sound.volume) && sound.volume >= 0;
        else
          return fail("unknown " + Escaped(kind) + " option: " + Escaped(key));
      } else if (kind == "font") {
        if (key == "size")
          ok = ToCount(value, font.size);
        else
          return fail("unknown font option: " + Escaped(key));
      } else {
        // A fallback takes no options, so any option on one ends here, as does an option on an
        // unknown kind. An unknown kind without options is caught below.
        return fail("unknown " + Escaped(kind) + " option: " + Escaped(key));
      }
      if (!ok) return fail("bad value for " + key + ": " + Escaped(value));
    }
    if (kind == "sprite")
      sprites.push_back(sprite);
    else if (kind == "sound")
      sounds.push_back(sound);
    else if (kind == "music")
      music.push_back(sound);
    else if (kind == "font")
      fonts.push_back(font);
    else if (kind == "fallback")
      fallbacks.push_back(font);
    else
      return fail("unknown kind: " + Escaped(kind));
  }
  return true;
}

bool Manifest::LoadDirectory(const std::string& dir, std::string& error) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".manifest") files.push_back(e.path());
  // When the folder cannot be opened the loop above runs zero times, and only ec tells that from a
  // folder without manifests.
  if (ec) {
    error = ShownPath(dir) + ": cannot read the asset folder";
    return false;
  }
  // The directory is listed in no particular order. Sorting gives the entries, and with them the
  // fallbacks, the same order on each run.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::string text, why;
    if (ReadFileBounded(f.string(), kMaxManifestBytes, text, why) != FileStatus::Ok) {
      error = f.string() + ": cannot read the manifest (" + why + ")";
      return false;
    }
    if (!Parse(text, f.string(), error)) return false;
  }
  return true;
}

}  // namespace nubo
