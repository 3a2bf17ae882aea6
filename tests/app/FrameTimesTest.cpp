// Frame timings in constant memory: the median and the 99th percentile within one percent of a
// sorted list's, the largest exact, however many frames.
#include "app/FrameTimes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace nubo {
namespace {

double Exact(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(v.size() * q))];
}

TEST(FrameTimesTest, QuantilesStayWithinOnePercentOfTheSortedList) {
  std::mt19937 rng(5);
  // Update-like times: mostly tens of microseconds, a long tail to milliseconds.
  std::lognormal_distribution<double> times(3, 1.2);
  for (int n : {1, 2, 7, 1000, 200000}) {
    FrameTimes t;
    std::vector<double> all;
    for (int i = 0; i < n; ++i) {
      const double us = times(rng);
      t.Add(us);
      all.push_back(us);
    }
    EXPECT_EQ(t.Count(), n);
    EXPECT_EQ(t.Max(), *std::max_element(all.begin(), all.end()));
    for (double q : {0.5, 0.99}) {
      const double exact = Exact(all, q);
      EXPECT_NEAR(t.Quantile(q), exact, 0.01 * exact) << n << " frames, q " << q;
    }
  }
}

TEST(FrameTimesTest, NoFramesZeroAndExtremesLand) {
  FrameTimes t;
  EXPECT_EQ(t.Quantile(0.5), 0);
  EXPECT_EQ(t.Max(), 0);
  t.Add(0);
  t.Add(1e9);  // far past the last bucket: counted there, and still the exact largest
  EXPECT_EQ(t.Max(), 1e9);
  EXPECT_LE(t.Quantile(0.99), 1e9);
  EXPECT_GE(t.Quantile(0), 0);
}

}  // namespace
}  // namespace nubo
