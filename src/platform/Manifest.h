// The asset manifest: every picture, sound, music track and font the game loads, by name.
// Files `assets/*.manifest`, one asset a line:
//   sprite NAME PATH [frames=N] [cols=C] [w=W] [h=H] [ox=X] [oy=Y] [bbox=X,Y,W,H] [speed=S]
//   sound  NAME PATH [volume=V]
//   music  NAME PATH [volume=V]
//   font   NAME PATH size=PT
//   fallback NAME PATH      a font for the letters the fonts lack, tried in the order given
// Paths are relative to the asset folder; `#` starts a comment line. Sizes, counts and bbox
// numbers are whole numbers of at most 16384, as no picture is larger.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace nubo {

struct SpriteEntry {
  std::string name, path;
  int frames = 1;
  int cols = 0;      // 0: all frames in one row
  int w = 0, h = 0;  // 0: derived from the picture's size
  double ox = 0, oy = 0;
  std::optional<std::array<int, 4>> bbox;  // x, y, w, h within a frame
  double speed = 1;
};

struct SoundEntry {
  std::string name, path;
  double volume = 1;
};

struct FontEntry {
  std::string name, path;
  int size = 24;
};

struct Manifest {
  std::vector<SpriteEntry> sprites;
  std::vector<SoundEntry> sounds;
  std::vector<SoundEntry> music;
  std::vector<FontEntry> fonts;
  std::vector<FontEntry> fallbacks;

  // Parses one manifest text and appends its entries. On a malformed line, or one past 4096
  // entries in all (64 of them fonts and fallbacks), returns false and sets `error` to
  // "SOURCE:LINE: reason".
  bool Parse(const std::string& text, const std::string& source, std::string& error);
  // Reads every `*.manifest` in `dir`, in name order; none may be larger than 1 MB.
  bool LoadDirectory(const std::string& dir, std::string& error);
};

}  // namespace nubo
