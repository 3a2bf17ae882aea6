// Objects in slots with generations, for the world's entities, the tweens and the particle
// objects. A removed object's slot is reused under the next generation, so a handle kept from
// before never reaches the new object; generation 0 is never handed out, even after the counter
// wraps, because a default handle means "none".
//
// The most recently freed slot is reused first. Play depends on it: entities and tweens are
// visited in slot order, so another reuse order would change how a game plays.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Handle.h"

namespace nubo {

template <class T, class Id>
class SlotPool {
 public:
  using Generation = decltype(Id{}.generation);
  struct Slot {
    T value{};
    Generation generation = 1;
    bool live = false;
  };

  Id Add(T value) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.value = std::move(value);
    s.live = true;
    return Id{index, s.generation};
  }

  T* Get(Id id) {
    if (id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return s.live && s.generation == id.generation ? &s.value : nullptr;
  }
  const T* Get(Id id) const { return const_cast<SlotPool*>(this)->Get(id); }

  // The slot keeps an empty value, never the old object's storage: a slot reused by every kind
  // of object would otherwise hold on to the largest one it ever held. False for a stale id.
  bool Remove(Id id) {
    if (!Get(id)) return false;
    Slot& s = slots_[id.index];
    s.value = T{};
    s.live = false;
    if (++s.generation == 0) s.generation = 1;  // wrapped
    free_.push_back(id.index);
    return true;
  }

  // Removes a live object and hands it over, for an owner that decides when it goes.
  T Take(Id id) {
    T gone = std::move(*Get(id));
    Remove(id);
    return gone;
  }

  bool Has(Id id) const { return Get(id) != nullptr; }

  // Walking the slots by index: a slot added during the walk lands at an index already passed
  // or beyond the count taken at its start.
  std::uint32_t SlotCount() const { return static_cast<std::uint32_t>(slots_.size()); }
  bool LiveAt(std::uint32_t index) const { return slots_[index].live; }
  Id IdAt(std::uint32_t index) const { return Id{index, slots_[index].generation}; }
  T& At(std::uint32_t index) { return slots_[index].value; }
  const T& At(std::uint32_t index) const { return slots_[index].value; }

  std::vector<Slot>& All() { return slots_; }
  const std::vector<Slot>& All() const { return slots_; }

  void Clear() {
    slots_.clear();
    free_.clear();
  }

 private:
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace nubo
