// Work done on threads of their own, started in the order it was added, so that start-up waits
// only for what its first frame uses: pictures and sounds are decoded while the logo shows. A piece
// asked for before a thread has got to it is done at once by whoever asks.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace nubo {

template <typename Result>
class BackgroundLoader {
 public:
  using Job = std::function<Result()>;
  // release frees a result nobody took, when the loader goes; done runs on each of the loader's
  // threads as it ends (libraries that keep state per thread clean up there). Jobs must be safe
  // to run side by side when there is more than one thread.
  explicit BackgroundLoader(std::function<void(Result&)> release = {},
                            std::function<void()> done = {}, int threads = 1)
      : release_(std::move(release)), done_(std::move(done)), threads_(std::max(1, threads)) {}
  BackgroundLoader(const BackgroundLoader&) = delete;
  BackgroundLoader& operator=(const BackgroundLoader&) = delete;

  ~BackgroundLoader() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& w : workers_) w.join();
    if (release_)
      for (std::size_t i = 0; i < results_.size(); ++i)
        if (state_[i] == kDone) release_(results_[i]);
  }

  // The number to take the result by.
  int Add(Job job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    results_.emplace_back();
    state_.push_back(kWaiting);
    // A thread starts with each of the first jobs, up to the limit.
    if (static_cast<int>(workers_.size()) < threads_)
      workers_.emplace_back([this] {
        Work();
        if (done_) done_();
      });
    wake_.notify_all();  // the same signal wakes those waiting in Take
    return static_cast<int>(jobs_.size()) - 1;
  }

  bool Done(int job) {
    const auto i = static_cast<std::size_t>(job);
    std::lock_guard lock(mutex_);
    return state_[i] == kDone;
  }

  // The result, waiting for it or doing the job now; each result is taken once.
  Result Take(int job) {
    const auto i = static_cast<std::size_t>(job);
    std::unique_lock lock(mutex_);
    if (state_[i] == kWaiting) Run(lock, i);
    wake_.wait(lock, [&] { return state_[i] != kRunning; });
    state_[i] = kTaken;
    return std::exchange(results_[i], Result{});
  }

 private:
  enum State { kWaiting, kRunning, kDone, kTaken };

  // Runs job i without the lock held.
  void Run(std::unique_lock<std::mutex>& lock, std::size_t i) {
    state_[i] = kRunning;
    Job job = std::move(jobs_[i]);
    lock.unlock();
    Result r = job();
    lock.lock();
    results_[i] = std::move(r);
    state_[i] = kDone;
    wake_.notify_all();
  }

  void Work() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      while (next_ < jobs_.size() && state_[next_] != kWaiting) ++next_;
      if (next_ == jobs_.size())
        wake_.wait(lock, [&] { return stop_ || next_ < jobs_.size(); });
      else
        Run(lock, next_);
    }
  }

  std::function<void(Result&)> release_;
  std::function<void()> done_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Job> jobs_;
  std::vector<Result> results_;
  std::vector<State> state_;
  std::size_t next_ = 0;
  bool stop_ = false;
  const int threads_;
  std::vector<std::thread> workers_;  // last: they start after everything they use
};

}  // namespace nubo
