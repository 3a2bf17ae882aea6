// Ease: the named curves that shape a tween's time into its value. Every curve maps time 0..1
// to 0 at the start and exactly 1 at the end; between them Back overshoots, Elastic rings and
// Bounce hops. Tweens (core/Tween.h) use them, and so does anything that wants the same shape
// without a tween. Names ("quad_out", "back_inout", ...) let data files choose a curve.
#pragma once

#include <span>
#include <string_view>

namespace nubo {

// clang-format off: one family to a line reads better than one curve to a line.
enum class Ease {
  Linear,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  QuartIn,
  QuartOut,
  QuartInOut,
  QuintIn,
  QuintOut,
  QuintInOut,
  SineIn,
  SineOut,
  SineInOut,
  ExpoIn,
  ExpoOut,
  ExpoInOut,
  CircIn,
  CircOut,
  CircInOut,
  BackIn,
  BackOut,
  BackInOut,  // overshoot 1.70158: about 10% past the end
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  BounceIn,
  BounceOut,
  BounceInOut,
};
// clang-format on

// The eased value at time t. Times outside 0..1 are held at the nearer end, so that a tween can
// rely on landing exactly on its end value.
double ApplyEase(Ease e, double t);

// "linear", or the family and the side joined by an underscore: "quad_in", "sine_inout".
std::string_view EaseName(Ease e);
// The ease of that name; an unknown name gives Linear, as bad data falls back to a default.
Ease EaseFromName(std::string_view name);

// Every ease, in declaration order.
std::span<const Ease> AllEases();

}  // namespace nubo
