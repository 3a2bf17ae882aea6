#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace nubo {

std::size_t FrameTimes::Bucket(double us) {
  if (!(us > kLowest)) return 0;
  const int b = static_cast<int>(std::log(us / kLowest) / std::log(kGrowth)) + 1;
  return static_cast<std::size_t>(std::min(b, kBuckets - 1));
}

double FrameTimes::Middle(int bucket) {
  if (bucket == 0) return kLowest;
  // The geometric middle of [lowest * growth^(b-1), lowest * growth^b).
  return kLowest * std::pow(kGrowth, bucket - 0.5);
}

void FrameTimes::Add(double us) {
  ++buckets_[Bucket(us)];
  ++count_;
  max_ = std::max(max_, us);
}

double FrameTimes::Quantile(double q) const {
  if (count_ == 0) return 0;
  // The same rank a sorted list would give: element floor(count * q), at most the last.
  const long rank = std::min(count_ - 1, static_cast<long>(static_cast<double>(count_) * q));
  long seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += buckets_[static_cast<std::size_t>(b)];
    if (seen > rank) return std::min(Middle(b), max_);
  }
  return max_;
}

}  // namespace nubo
