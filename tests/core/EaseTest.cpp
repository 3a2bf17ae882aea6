#include "core/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace nubo {
namespace {

struct EaseCase {
  Ease ease;
  double quarter;  // at t = 0.25
  double half;     // at t = 0.5
};

// Worked by hand from the curves' definitions, not from the code: sin 30° = 0.5, sin 45° =
// cos 45° = sqrt(2) / 2, and the bounce's hops top out at 0.75, 0.9375 at t = 1.5 / 2.75, 2.25
// / 2.75.
constexpr double kPi = std::numbers::pi;
constexpr double kS2 = 0.70710678118654752;  // sqrt(2) / 2
constexpr double kS3 = 0.86602540378443865;  // sqrt(3) / 2
constexpr double kSin50 = 0.76604444311897804;
const std::array<EaseCase, 31> kCases{{
    {Ease::Linear, 0.25, 0.5},
    {Ease::QuadIn, 0.0625, 0.25},
    {Ease::QuadOut, 0.4375, 0.75},
    {Ease::QuadInOut, 0.125, 0.5},
    {Ease::CubicIn, 0.015625, 0.125},
    {Ease::CubicOut, 0.578125, 0.875},
    {Ease::CubicInOut, 0.0625, 0.5},
    {Ease::QuartIn, 0.00390625, 0.0625},
    {Ease::QuartOut, 0.68359375, 0.9375},
    {Ease::QuartInOut, 0.03125, 0.5},
    {Ease::QuintIn, 0.0009765625, 0.03125},
    {Ease::QuintOut, 0.7626953125, 0.96875},
    {Ease::QuintInOut, 0.015625, 0.5},
    {Ease::SineIn, 1 - std::cos(kPi / 8), 1 - kS2},
    {Ease::SineOut, std::sin(kPi / 8), kS2},
    {Ease::SineInOut, (1 - kS2) / 2, 0.5},
    {Ease::ExpoIn, std::pow(2.0, -7.5), 1.0 / 32},
    {Ease::ExpoOut, 1 - std::pow(2.0, -2.5), 1 - 1.0 / 32},
    {Ease::ExpoInOut, 1.0 / 64, 0.5},
    {Ease::CircIn, 1 - std::sqrt(15.0) / 4, 1 - kS3},
    {Ease::CircOut, std::sqrt(7.0) / 4, kS3},
    {Ease::CircInOut, (1 - kS3) / 2, 0.5},
    // Back: (c + 1) t^3 - c t^2 with c = 1.70158; the in-out uses c * 1.525 = 2.5949095.
    {Ease::BackIn, 2.70158 / 64 - 1.70158 / 16, 2.70158 / 8 - 1.70158 / 4},
    {Ease::BackOut, 1 - 2.70158 * 27 / 64 + 1.70158 * 9 / 16, 1 + 1.70158 / 4 - 2.70158 / 8},
    {Ease::BackInOut, (0.25 * (3.5949095 * 0.5 - 2.5949095)) / 2, 0.5},
    // Elastic: at 0.25 the sines fall on 90° and 210°, at 0.5 on 30° and 150°, so 2^-5 / 2
    // past either end; the in-out at 0.25 is 2^-5 sin(130°) / 2.
    {Ease::ElasticIn, -std::pow(2.0, -7.5), -0.015625},
    {Ease::ElasticOut, 1 - std::pow(2.0, -2.5) / 2, 1.015625},
    {Ease::ElasticInOut, kSin50 / 64, 0.5},
    {Ease::BounceIn, 0.02734375, 0.234375},
    {Ease::BounceOut, 7.5625 / 16, 0.765625},
    {Ease::BounceInOut, 0.1171875, 0.5},
}};

TEST(Ease, MatchesHandWorkedValues) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    EXPECT_NEAR(ApplyEase(c.ease, 0.25), c.quarter, 1e-12);
    EXPECT_NEAR(ApplyEase(c.ease, 0.5), c.half, 1e-12);
  }
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease e : AllEases()) {
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_EQ(ApplyEase(e, 0.0), 0.0);
    EXPECT_EQ(ApplyEase(e, 1.0), 1.0);
    // Out of range holds at the ends, so an overshooting tween cannot run past its time.
    EXPECT_EQ(ApplyEase(e, -0.5), 0.0);
    EXPECT_EQ(ApplyEase(e, 1.5), 1.0);
    // The given ends must meet the curve itself; the exponential curves jump by 2^-10 at most.
    EXPECT_NEAR(ApplyEase(e, 1e-9), 0.0, 1e-3);
    EXPECT_NEAR(ApplyEase(e, 1 - 1e-9), 1.0, 1e-3);
  }
}

// An out curve is its in curve played backwards and upside down, and an in-out curve is point
// symmetric about its middle; a formula on the wrong side or with a wrong sign breaks these.
TEST(Ease, OutMirrorsInAndInOutIsSymmetric) {
  const std::array<std::array<Ease, 3>, 10> families{{
      {Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut},
      {Ease::CubicIn, Ease::CubicOut, Ease::CubicInOut},
      {Ease::QuartIn, Ease::QuartOut, Ease::QuartInOut},
      {Ease::QuintIn, Ease::QuintOut, Ease::QuintInOut},
      {Ease::SineIn, Ease::SineOut, Ease::SineInOut},
      {Ease::ExpoIn, Ease::ExpoOut, Ease::ExpoInOut},
      {Ease::CircIn, Ease::CircOut, Ease::CircInOut},
      {Ease::BackIn, Ease::BackOut, Ease::BackInOut},
      {Ease::ElasticIn, Ease::ElasticOut, Ease::ElasticInOut},
      {Ease::BounceIn, Ease::BounceOut, Ease::BounceInOut},
  }};
  for (const auto& [in, out, inout] : families) {
    SCOPED_TRACE(std::string(EaseName(in)));
    for (double t = 0.05; t < 1; t += 0.1) {
      EXPECT_NEAR(ApplyEase(out, t), 1 - ApplyEase(in, 1 - t), 1e-12) << t;
      EXPECT_NEAR(ApplyEase(inout, t), 1 - ApplyEase(inout, 1 - t), 1e-12) << t;
    }
  }
}

TEST(Ease, BackOvershootsByATenth) {
  // A robot's entry passes its place by about a tenth of the way, and no more.
  double backMax = 0;
  for (double t = 0; t <= 1; t += 1.0 / 1024)
    backMax = std::max(backMax, ApplyEase(Ease::BackOut, t));
  EXPECT_NEAR(backMax, 1.1, 0.001);
}

TEST(Ease, NamesRoundTrip) {
  for (Ease e : AllEases()) EXPECT_EQ(EaseFromName(EaseName(e)), e) << EaseName(e);
  EXPECT_EQ(AllEases().size(), kCases.size());
  EXPECT_EQ(EaseName(Ease::Linear), "linear");
  EXPECT_EQ(EaseName(Ease::QuadInOut), "quad_inout");
  EXPECT_EQ(EaseFromName("back_out"), Ease::BackOut);
  EXPECT_EQ(EaseFromName("circ_in"), Ease::CircIn);
  for (const char* bad : {"", "Quad_Out", "quad", "quad_out ", "wobble"})
    EXPECT_EQ(EaseFromName(bad), Ease::Linear) << '"' << bad << '"';
}

}  // namespace
}  // namespace nubo
