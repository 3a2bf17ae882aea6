// The game's settings at the advertising service, in one place.
#pragma once

#include <string_view>

namespace nubo {

// The game's publisher identifier at the advertising service: 32 hexadecimal digits. It names
// the game, it unlocks nothing, so it may stand in the program.
inline constexpr std::string_view kAdvertPublisherId = "4e75626f0a5a4b57a1d3c0ffee16b2d9";
// The mode the service is started in.
inline constexpr int kAdvertServiceMode = 0;

constexpr bool IsPublisherId(std::string_view id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}
static_assert(IsPublisherId(kAdvertPublisherId), "the publisher identifier is 32 hex digits");

}  // namespace nubo
