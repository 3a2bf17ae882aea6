/*
 * Turns an ease and a time into an eased value, and converts eases to and from their data-file
 * names. ApplyEase settles both ends itself and hands Curve only times strictly between 0 and 1,
 * so the formulas can rely on that range. Names and eases sit in two parallel tables searched in
 * order, where the shared index is the only link between them. Nothing here changes at run time.
 */
#include "core/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace nubo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;  // keeps the in-out overshoot as deep as one side's

constexpr std::array kEases{
    Ease::Linear,      Ease::QuadIn,     Ease::QuadOut,      Ease::QuadInOut, Ease::CubicIn,
    Ease::CubicOut,    Ease::CubicInOut, Ease::QuartIn,      Ease::QuartOut,  Ease::QuartInOut,
    Ease::QuintIn,     Ease::QuintOut,   Ease::QuintInOut,   Ease::SineIn,    Ease::SineOut,
    Ease::SineInOut,   Ease::ExpoIn,     Ease::ExpoOut,      Ease::ExpoInOut, Ease::CircIn,
    Ease::CircOut,     Ease::CircInOut,  Ease::BackIn,       Ease::BackOut,   Ease::BackInOut,
    Ease::ElasticIn,   Ease::ElasticOut, Ease::ElasticInOut, Ease::BounceIn,  Ease::BounceOut,
    Ease::BounceInOut,
};

// Matched to kEases by position, so a new ease goes into both tables at the same index. The size
// is taken from kEases: a surplus name fails to compile, but a forgotten one leaves an empty name
// at the end.
constexpr std::array<std::string_view, kEases.size()> kNames{
    "linear",       "quad_in",    "quad_out",    "quad_inout",    "cubic_in",  "cubic_out",
    "cubic_inout",  "quart_in",   "quart_out",   "quart_inout",   "quint_in",  "quint_out",
    "quint_inout",  "sine_in",    "sine_out",    "sine_inout",    "expo_in",   "expo_out",
    "expo_inout",   "circ_in",    "circ_out",    "circ_inout",    "back_in",   "back_out",
    "back_inout",   "elastic_in", "elastic_out", "elastic_inout", "bounce_in", "bounce_out",
    "bounce_inout",
};

// Four parabolic hops of falling height, the last one landing on 1.
double BounceOutCurve(double t) {
  // n is d squared, which makes the hops join at 1: the first ends at t = 1/d with n/d² = 1. The
  // second is centred on 1.5/d and reaches 0.5/d either side, so its edges give 0.25 + 0.75 = 1
  // and its lowest point 0.75.
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double Curve(Ease e, double t) {
  const double u = 1 - t;      // time left
  const double s = 2 * t;      // first half of an in-out, stretched to 0..1
  const double r = 2 - 2 * t;  // second half, mirrored
  constexpr double c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::QuadIn:
      return t * t;
    case Ease::QuadOut:
      return 1 - u * u;
    case Ease::QuadInOut:
      // The halves are point mirrors meeting at 0.5: t = 0.25 gives 0.5²/2 = 0.125, and t = 0.75
      // gives 1 - 0.125 = 0.875. The other power in-outs work alike.
      return t < 0.5 ? s * s / 2 : 1 - r * r / 2;
    case Ease::CubicIn:
      return t * t * t;
    case Ease::CubicOut:
      return 1 - u * u * u;
    case Ease::CubicInOut:
      return t < 0.5 ? s * s * s / 2 : 1 - r * r * r / 2;
    case Ease::QuartIn:
      return t * t * t * t;
    case Ease::QuartOut:
      return 1 - u * u * u * u;
    case Ease::QuartInOut:
      return t < 0.5 ? s * s * s * s / 2 : 1 - r * r * r * r / 2;
    case Ease::QuintIn:
      return t * t * t * t * t;
    case Ease::QuintOut:
      return 1 - u * u * u * u * u;
    case Ease::QuintInOut:
      return t < 0.5 ? s * s * s * s * s / 2 : 1 - r * r * r * r * r / 2;
    case Ease::SineIn:
      return 1 - std::cos(t * kPi / 2);
    case Ease::SineOut:
      return std::sin(t * kPi / 2);
    case Ease::SineInOut:
      return (1 - std::cos(t * kPi)) / 2;
    case Ease::ExpoIn:
      return std::exp2(10 * t - 10);
    case Ease::ExpoOut:
      return 1 - std::exp2(-10 * t);
    case Ease::ExpoInOut:
      return t < 0.5 ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
    case Ease::CircIn:
      // A time past 1 would put a negative number under the root and yield NaN.
      return 1 - std::sqrt(1 - t * t);
    case Ease::CircOut:
      return std::sqrt(1 - u * u);
    case Ease::CircInOut:
      return t < 0.5 ? (1 - std::sqrt(1 - s * s)) / 2 : (1 + std::sqrt(1 - r * r)) / 2;
    case Ease::BackIn:
      // Negative until t = kBack / (kBack + 1), about 0.63, with its lowest value near -0.1 at t =
      // 0.42.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::BackOut:
      return 1 - (kBack + 1) * u * u * u + kBack * u * u;
    case Ease::BackInOut:
      return t < 0.5 ? s * s * ((kBackInOut + 1) * s - kBackInOut) / 2
                     : 1 - r * r * ((kBackInOut + 1) * r - kBackInOut) / 2;
    case Ease::ElasticIn:
      // The phase shift puts a crest at the end: at t = 1 the sine's argument is -0.75 * c4 =
      // -π/2, so the result is 1.
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75) * c4);
    case Ease::ElasticOut:
      return std::exp2(-10 * t) * std::sin((10 * t - 0.75) * c4) + 1;
    case Ease::ElasticInOut:
      return t < 0.5 ? -std::exp2(20 * t - 10) * std::sin((20 * t - 11.125) * c5) / 2
                     : std::exp2(10 - 20 * t) * std::sin((20 * t - 11.125) * c5) / 2 + 1;
    case Ease::BounceIn:
      return 1 - BounceOutCurve(u);
    case Ease::BounceOut:
      return BounceOutCurve(t);
    case Ease::BounceInOut:
      return t < 0.5 ? (1 - BounceOutCurve(1 - s)) / 2 : (1 + BounceOutCurve(s - 1)) / 2;
  }
  // Each named ease has returned by now; a value cast from some other number moves linearly.
  return t;
}

}  // namespace

// A NaN time fails the first comparison too and gives 0, so it never reaches Curve.
double ApplyEase(Ease e, double t) {
  // The formulas only come near their ends (the exponential ones never reach them), so the ends
  // are given, not computed.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return Curve(e, t);
}

// A value missing from the table gets "linear". The view points at a string literal, so it stays
// valid for the whole run.
std::string_view EaseName(Ease e) {
  for (std::size_t i = 0; i < kEases.size(); ++i)
    if (kEases[i] == e) return kNames[i];
  return kNames[0];
}

// The match is exact, case and underscores included.
Ease EaseFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return kEases[i];
  return Ease::Linear;
}

std::span<const Ease> AllEases() {
  return kEases;
}

}  // namespace nubo
