// A reference into a SlotPool that goes stale, never dangling, when its object is removed: the
// slot index says where to look and the generation must still match. The tag keeps an entity's
// handle from being passed where a tween's or a particle system's is wanted.
#pragma once

#include <cstdint>

namespace nubo {

template <class Tag>
struct SlotHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  constexpr bool IsNone() const { return generation == 0; }
  constexpr bool operator==(const SlotHandle&) const = default;
};

// An entity of the world.
using Handle = SlotHandle<struct EntityTag>;
inline constexpr Handle kNoHandle{};

}  // namespace nubo
