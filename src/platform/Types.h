// Small value types shared by the platform layer and the game: colours, rectangles, points.
#pragma once

#include <cmath>
#include <cstdint>

namespace nubo {

struct Colour {
  std::uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Colour&) const = default;
};

inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kRed{255, 0, 0};

// The length of (dx, dy). The C library's hypot comes from the system on Windows (msvcrt.dll),
// whose last bit may differ from glibc's; a square root is exact on every IEEE machine, so play
// that hangs on a distance (a path's length, a spark's arrival) comes out the same everywhere.
inline double Distance(double dx, double dy) {
  return std::sqrt(dx * dx + dy * dy);
}

// Linear blend of two colours; t = 0 gives a, t = 1 gives b.
Colour MergeColour(Colour a, Colour b, double t);

// Axis-aligned box in field units, half-open: [left, right) x [top, bottom).
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool Contains(double x, double y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};

struct Point {
  double x = 0, y = 0;
};

enum class Blend { Normal, Additive };
enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

}  // namespace nubo
