/*
 * Checks a pool that keeps objects in slots and hands out an index and a generation for each.
 * Removing an object frees its slot for the next Add, whose new generation makes the old handle
 * miss. Generation 0 means no handle.
 */
#include "platform/SlotPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace nubo {
namespace {

// A small generation so that its wrap-around can be reached in a test.
struct TinyId {
  std::uint32_t index = 0;
  std::uint8_t generation = 0;
  constexpr bool IsNone() const { return generation == 0; }
};

TEST(SlotPoolTest, AStaleHandleNeverReachesTheObjectInItsSlot) {
  SlotPool<std::string, Handle> pool;
  const Handle a = pool.Add("a");
  ASSERT_TRUE(pool.Remove(a));
  const Handle b = pool.Add("b");
  EXPECT_EQ(b.index, a.index);      // the freed slot is reused...
  EXPECT_EQ(pool.Get(a), nullptr);  // ...but not through the old handle
  ASSERT_NE(pool.Get(b), nullptr);
  EXPECT_EQ(*pool.Get(b), "b");
  EXPECT_FALSE(pool.Remove(a));
  EXPECT_EQ(pool.Get(kNoHandle), nullptr);
}

TEST(SlotPoolTest, TheLastFreedSlotIsReusedFirst) {
  SlotPool<int, Handle> pool;
  const Handle h0 = pool.Add(0), h1 = pool.Add(1), h2 = pool.Add(2);
  pool.Remove(h0);
  pool.Remove(h2);
  EXPECT_EQ(pool.Add(3).index, h2.index);
  EXPECT_EQ(pool.Add(4).index, h0.index);
  // Both freed slots are taken again, so a new one is made after 0, 1 and 2.
  EXPECT_EQ(pool.Add(5).index, 3u);
  EXPECT_EQ(*pool.Get(h1), 1);
}

TEST(SlotPoolTest, GenerationZeroIsNeverHandedOutEvenAfterTheCounterWraps) {
  SlotPool<int, TinyId> pool;
  TinyId id = pool.Add(0);
  // An 8-bit generation has 256 values, so 600 reuses take it round more than twice.
  for (int i = 0; i < 600; ++i) {
    ASSERT_FALSE(id.IsNone()) << "after " << i << " reuses";
    ASSERT_TRUE(pool.Remove(id));
    id = pool.Add(i);
    EXPECT_EQ(id.index, 0u);
  }
}

TEST(SlotPoolTest, ARemovedObjectGoesAtOnceAndTakeHandsItOver) {
  SlotPool<std::shared_ptr<int>, Handle> pool;
  auto kept = std::make_shared<int>(7);
  const Handle a = pool.Add(kept);
  pool.Remove(a);
  // Only `kept` itself is left; the pool let go of its copy on removal, not on the slot's next
  // use.
  EXPECT_EQ(kept.use_count(), 1) << "the freed slot still holds the object";

  const Handle b = pool.Add(kept);
  std::shared_ptr<int> taken = pool.Take(b);
  EXPECT_EQ(taken, kept);
  // `kept` and `taken`: the slot holds no third reference.
  EXPECT_EQ(kept.use_count(), 2);
  EXPECT_FALSE(pool.Has(b));
}

}  // namespace
}  // namespace nubo
