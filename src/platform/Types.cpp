/*
 * Mixes two colours channel by channel.
 */
#include "platform/Types.h"

#include <algorithm>
#include <cmath>

namespace nubo {

Colour MergeColour(Colour a, Colour b, double t) {
  // A weight outside 0 to 1 could wrap the byte cast.
  t = std::clamp(t, 0.0, 1.0);
  auto mix = [t](std::uint8_t p, std::uint8_t q) {
    // From 255 to 0 at 0.5: 127.5 rounds to 128.
    return static_cast<std::uint8_t>(std::lround(p + (q - p) * t));
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

}  // namespace nubo
