// The game's random generator. Its own arithmetic on top of a 64-bit generator keeps the
// sequence the same on every machine and library version, so a seed replays a game exactly.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace nubo {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t SeedValue() const { return seed_; }

  std::uint64_t Next();              // 64 random bits
  double Real(double x);             // [0, x)
  double Range(double a, double b);  // [a, b)
  int Int(int n);                    // whole number 0..n, both included
  int IntRange(int a, int b);        // whole number a..b, both included
  double Gaussian();                 // mean 0, deviation 1
  template <class T>
  T Choose(std::initializer_list<T> items) {
    return items.begin()[Int(static_cast<int>(items.size()) - 1)];
  }

 private:
  std::uint64_t seed_ = 1;
  std::uint64_t state_[4] = {};
};

}  // namespace nubo
