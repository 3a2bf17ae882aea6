// A reference to an entity that goes stale, never dangling, when the entity is removed: the slot
// index says where to look and the generation must still match.
#pragma once

#include <cstdint>

namespace nubo {

struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live entity
  constexpr bool IsNone() const { return generation == 0; }
  constexpr bool operator==(const Handle&) const = default;
};

inline constexpr Handle kNoHandle{};

}  // namespace nubo
