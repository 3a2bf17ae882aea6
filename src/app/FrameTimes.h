// FrameTimes: the timings of every frame of a run, kept in constant memory however long it runs.
// Each time falls into one of a fixed set of buckets that grow by one percent, so the median and
// the 99th percentile are read back within one percent; the largest time is kept exactly.
#pragma once

#include <array>
#include <cstdint>

namespace nubo {

class FrameTimes {
 public:
  void Add(double us);
  long Count() const { return count_; }
  // The time below which a fraction `q` (0..1) of the frames fall; 0 without frames.
  double Quantile(double q) const;
  double Max() const { return max_; }

 private:
  static constexpr double kLowest = 0.01;  // microseconds; shorter times count as this
  static constexpr double kGrowth = 1.01;
  static constexpr int kBuckets = 2100;  // up to about 12 seconds
  static std::size_t Bucket(double us);
  static double Middle(int bucket);

  std::array<std::uint32_t, kBuckets> buckets_{};
  long count_ = 0;
  double max_ = 0;
};

}  // namespace nubo
