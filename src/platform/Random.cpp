/*
 * Seeds four 64-bit state words from one number and draws every kind of random value from them
 * through Next. Each draw advances the shared state, so the order and number of calls decide all
 * later results.
 */
#include "platform/Random.h"

#include <cmath>
#include <numbers>

namespace nubo {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  // Stretches one seed over all four words; the generator would stay at zero forever from an
  // all-zero state.
  std::uint64_t x = seed;
  for (auto& s : state_) s = SplitMix(x);
}

// xoshiro256**
std::uint64_t Random::Next() {
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

// The top 53 bits fill a double's precision exactly.
double Random::Real(double x) {
  return static_cast<double>(Next() >> 11) * 0x1.0p-53 * x;
}

double Random::Range(double a, double b) {
  return a + Real(b - a);
}

int Random::Int(int n) {
  // Returns without a draw, so the sequence does not advance.
  if (n <= 0) return 0;
  const std::uint64_t span = static_cast<std::uint64_t>(n) + 1;
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // For n = 5 the span is 6 and the limit a multiple of 6, so only the topmost few values are
  // drawn again.
  std::uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<int>(r % span);
}

int Random::IntRange(int a, int b) {
  if (b < a) return IntRange(b, a);
  return a + Int(b - a);
}

double Random::Gaussian() {
  // Box-Muller; 1 - Real keeps the logarithm finite.
  const double u = 1.0 - Real(1.0), v = Real(1.0);
  return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
}

}  // namespace nubo
