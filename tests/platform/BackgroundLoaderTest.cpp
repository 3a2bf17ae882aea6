#include "platform/BackgroundLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace nubo {
namespace {

// A gate jobs wait at until it opens; it gives up after a few seconds so that a loader that never
// opens it fails the test instead of hanging it.
class Gate {
 public:
  bool Wait() {
    std::unique_lock lock(mutex_);
    return open_.wait_for(lock, std::chrono::seconds(10), [&] { return opened_; });
  }
  void Open() {
    {
      std::lock_guard lock(mutex_);
      opened_ = true;
    }
    open_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable open_;
  bool opened_ = false;
};

TEST(BackgroundLoader, EveryJobRunsOnceAndEachResultReachesItsTaker) {
  std::atomic<int> runs{0};
  std::mutex threadsMutex;
  std::set<std::thread::id> threads;
  std::atomic<int> ended{0};
  {
    BackgroundLoader<int> loader(
        {}, [&] { ++ended; }, 4);
    std::vector<int> ids;
    for (int i = 0; i < 200; ++i)
      ids.push_back(loader.Add([&, i] {
        ++runs;
        std::lock_guard lock(threadsMutex);
        threads.insert(std::this_thread::get_id());
        return i * i;
      }));
    // Taken backwards, so that most are asked for while the threads are still at work.
    for (int i = 199; i >= 0; --i) EXPECT_EQ(loader.Take(ids[i]), i * i);
    EXPECT_EQ(runs, 200);
    EXPECT_LE(threads.size(), 5u);  // four loader threads and the taker
  }
  EXPECT_GE(ended, 1);
  EXPECT_LE(ended, 4);
}

TEST(BackgroundLoader, JobsRunSideBySideWhenGivenThreads) {
  // Each of the first two jobs waits for the other to start: one thread alone would never get
  // past the first.
  Gate bothStarted;
  std::atomic<int> started{0};
  auto meet = [&] {
    if (++started == 2) bothStarted.Open();
    return bothStarted.Wait() ? 1 : 0;
  };
  BackgroundLoader<int> loader({}, {}, 2);
  const int a = loader.Add(meet);
  const int b = loader.Add(meet);
  EXPECT_EQ(loader.Take(a), 1);
  EXPECT_EQ(loader.Take(b), 1);
}

TEST(BackgroundLoader, AJobAskedForBeforeItsTurnRunsOnTheAsker) {
  Gate busyStarted, release;
  BackgroundLoader<std::thread::id> loader({}, {}, 1);
  const int busy = loader.Add([&] {
    busyStarted.Open();
    release.Wait();
    return std::this_thread::get_id();
  });
  const int asked = loader.Add([] { return std::this_thread::get_id(); });
  ASSERT_TRUE(busyStarted.Wait());
  // The only thread is held by the first job, so the second runs here, at once.
  EXPECT_EQ(loader.Take(asked), std::this_thread::get_id());
  release.Open();
  EXPECT_NE(loader.Take(busy), std::this_thread::get_id());
}

TEST(BackgroundLoader, ResultsNobodyTookAreReleasedWithTheLoader) {
  std::vector<int> released;
  {
    BackgroundLoader<int> loader([&](int& r) { released.push_back(r); }, {}, 3);
    for (int i = 0; i < 6; ++i) loader.Add([i] { return i + 1; });
    EXPECT_EQ(loader.Take(2), 3);
    EXPECT_EQ(loader.Take(4), 5);
    for (int i : {0, 1, 3, 5})
      while (!loader.Done(i)) std::this_thread::yield();
  }
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (std::vector<int>{1, 2, 4, 6}));
}

}  // namespace
}  // namespace nubo
