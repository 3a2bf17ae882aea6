// DrawLightning: a zig-zag ribbon from one point to the other with a glow under every inner
// point, a new shape each call from the effects' generator, and normal blending afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "GameFixture.h"
#include "effects/Lightning.h"
#include "gameplay/BrickElectroEffect.h"

namespace nubo {
namespace {

// Records what would be drawn, and under which blending.
struct Recorder {
  // Each record keeps the blending in force when its call came. The glow and the ribbon can then
  // be told apart even though the blending is back to normal by the time a test looks.
  struct Circle {
    double x, y, r;
    Colour centre, rim;
    Blend blend;
  };
  struct Strip {
    // Copied out of the span, which only borrows the caller's vertices for the length of the call.
    std::vector<Vertex> vertices;
    Blend blend;
  };
  void SetBlend(Blend b) { blend = b; }
  Blend CurrentBlend() const { return blend; }
  // The two unnamed parameters are accepted and dropped, so these tests say nothing about them.
  void DrawCircle(double x, double y, double r, Colour centre, Colour rim, double = 1,
                  bool = false) {
    circles.push_back({x, y, r, centre, rim, blend});
  }
  void DrawTriangleStrip(std::span<const Vertex> v, SpriteId = kNoSprite, int = 0) {
    strips.push_back({{v.begin(), v.end()}, blend});
  }
  Blend blend = Blend::Normal;
  std::vector<Circle> circles;
  std::vector<Strip> strips;
};

constexpr Colour kBlue{0, 198, 255}, kGlow{255, 132, 0};

// Takes the bounds in either order and includes both. From kBlue to kWhite, red may be anything,
// green must lie in 198..255 and blue must be exactly 255.
bool Between(std::uint8_t v, std::uint8_t a, std::uint8_t b) {
  return v >= std::min(a, b) && v <= std::max(a, b);
}

TEST(LightningTest, AHorizontalBoltZigZagsAlongItsLineOverAGlowAtEveryPoint) {
  Recorder canvas;
  // A fixed seed gives the same bolt on every run, so the counts checked below can't fail by
  // chance.
  Random random(7);
  DrawLightningOn(canvas, random, 32, 200, 608, 200, kBlue, kWhite, kGlow, 3, 11);
  ASSERT_EQ(canvas.strips.size(), 1u);
  const auto& strip = canvas.strips[0];
  EXPECT_EQ(strip.blend, Blend::Normal);
  EXPECT_EQ(canvas.blend, Blend::Normal);
  // 3, 6, ..., 573 along the 576 units, plus the two ends.
  ASSERT_EQ(strip.vertices.size(), 191u + 2);
  ASSERT_EQ(canvas.circles.size(), 191u);
  EXPECT_EQ(strip.vertices.front().x, 32);
  EXPECT_EQ(strip.vertices.front().y, 200);
  EXPECT_EQ(strip.vertices.back().x, 608);
  EXPECT_EQ(strip.vertices.back().y, 200);
  int above = 0, below = 0;
  // Skips the two fixed ends. Inner vertex i has its glow at circles[i - 1], since the ends get
  // none.
  for (std::size_t i = 1; i + 1 < strip.vertices.size(); ++i) {
    const Vertex& v = strip.vertices[i];
    // i = 1 gives x 35 and i = 191 gives 605, one step short of the end at 608.
    EXPECT_FLOAT_EQ(v.x, 32 + 3 * i);
    // 5.5 is half the width of 11 passed in: the bolt may stray that far to either side.
    EXPECT_LE(std::abs(v.y - 200), 5.5);
    above += v.y < 200;
    below += v.y > 200;
    const auto& c = canvas.circles[i - 1];
    EXPECT_FLOAT_EQ(c.x, v.x);
    EXPECT_FLOAT_EQ(c.y, v.y);
    EXPECT_EQ(c.r, 3);
    EXPECT_EQ(c.centre, kGlow);
    EXPECT_EQ(c.rim, kBlack);
    EXPECT_EQ(c.blend, Blend::Additive);
  }
  // Of 191 inner points more than 50 must lie on each side, which a bolt bowed to one side would
  // fail.
  EXPECT_GT(above, 50);
  EXPECT_GT(below, 50);
  for (const Vertex& v : strip.vertices) {
    EXPECT_EQ(v.alpha, 1);
    EXPECT_TRUE(Between(v.colour.r, kBlue.r, kWhite.r) && Between(v.colour.g, kBlue.g, kWhite.g) &&
                Between(v.colour.b, kBlue.b, kWhite.b));
  }
}

TEST(LightningTest, ASlantedBoltStraysOnlyAcrossItsLine) {
  Recorder canvas;
  Random random(3);
  // 300 across and 400 down make 500. In steps of 10 the inner points lie at 10, 20, ..., 490,
  // which is 49 of them.
  DrawLightningOn(canvas, random, 100, 100, 400, 500, kBlue, kWhite, kGlow, 10, 20);  // 500 long
  ASSERT_EQ(canvas.strips.size(), 1u);
  const auto& v = canvas.strips[0].vertices;
  ASSERT_EQ(v.size(), 49u + 2);
  // The line's unit direction: 300 / 500 and 400 / 500.
  const double ux = 0.6, uy = 0.8;
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    // The dot product with the direction gives the distance travelled along the line, the cross
    // product the distance off it. Only the second may vary from point to point.
    const double along = (v[i].x - 100) * ux + (v[i].y - 100) * uy;
    const double across = -(v[i].x - 100) * uy + (v[i].y - 100) * ux;
    EXPECT_NEAR(along, 10.0 * i, 1e-3);
    EXPECT_LE(std::abs(across), 10 + 1e-3);
  }
}

TEST(LightningTest, EachCallTakesANewShape) {
  Recorder a, b;
  // Both calls share one generator, so the second goes on from where the first left it. Two
  // generators with the same seed would draw the same bolt twice.
  Random random(11);
  DrawLightningOn(a, random, 32, 200, 608, 200, kBlue, kWhite, kGlow, 3, 11);
  DrawLightningOn(b, random, 32, 200, 608, 200, kBlue, kWhite, kGlow, 3, 11);
  int differ = 0;
  for (std::size_t i = 0; i < a.strips[0].vertices.size(); ++i)
    differ += a.strips[0].vertices[i].y != b.strips[0].vertices[i].y;
  // The two ends are the same in both, so at most 191 can differ. The margin leaves room for
  // points that agree by chance.
  EXPECT_GT(differ, 100);
}

TEST(LightningTest, ABoltNoLongerThanAStepShowsNothing) {
  struct Case {
    double x2, step;
  };
  // Too short, exactly one step, and steps that would never reach the end.
  for (const Case& c : {Case{102, 3}, Case{103, 3}, Case{400, 0}, Case{400, -3}}) {
    Recorder canvas;
    // Starts from additive, because the recorder's default of normal would let the last check pass
    // even if the call never set the blending.
    canvas.blend = Blend::Additive;
    Random random(1);
    DrawLightningOn(canvas, random, 100, 100, c.x2, 100, kBlue, kWhite, kGlow, c.step, 11);
    EXPECT_TRUE(canvas.strips.empty()) << c.x2 << " " << c.step;
    EXPECT_TRUE(canvas.circles.empty()) << c.x2 << " " << c.step;
    EXPECT_EQ(canvas.blend, Blend::Normal);
  }
}

TEST(LightningTest, TheGameDrawsItWithTheEffectsGeneratorOnly) {
  for (bool draw : {false, true}) {
    test::HeadlessGame game(draw);
    // Copies taken before the call. If a generator's next number equals its copy's, nothing was
    // drawn from it; if it differs, the bolt used it.
    Random play = game->rng(), effects = game->effectsRng;
    DrawLightning(*game, 32, 200, 608, 200, kBlue, kWhite, kGlow, 3, 11);
    EXPECT_EQ(game->rng().Next(), play.Next()) << draw;
    EXPECT_NE(game->effectsRng.Next(), effects.Next()) << draw;
    EXPECT_EQ(game->graphics().CurrentBlend(), Blend::Normal) << draw;
  }
  // Drawn or not, the bolt takes as many numbers, so both runs go on alike.
  test::HeadlessGame with(true), without(false);
  DrawLightning(*with, 32, 200, 608, 200, kBlue, kWhite, kGlow, 3, 11);
  DrawLightning(*without, 32, 200, 608, 200, kBlue, kWhite, kGlow, 3, 11);
  EXPECT_EQ(with->effectsRng.Next(), without->effectsRng.Next());
}

TEST(LightningTest, TheElectricRowLightsItsWholeStrip) {
  test::HeadlessGame game(/*draw=*/true);
  game->world.Create<BrickElectroEffect>(320, 300);
  game.Frames(1);
  Graphics& gfx = game->graphics();
  // True at the first pixel that isn't black in columns x0 to x1 - 1, rows 287 to 303 inclusive.
  auto lit = [&](int x0, int x1) {
    for (int x = x0; x < x1; ++x)
      for (int y = 287; y <= 303; ++y)
        if (gfx.ColourAt(x, y) != kBlack) return true;
    return false;
  };
  // Near the left end, the middle and near the right end must be lit, while the field beyond both
  // ends stays black. The few columns between those ranges are left unchecked.
  EXPECT_TRUE(lit(34, 50));
  EXPECT_TRUE(lit(310, 330));
  EXPECT_TRUE(lit(590, 606));
  EXPECT_FALSE(lit(612, 640));
  EXPECT_FALSE(lit(0, 26));
}

}  // namespace
}  // namespace nubo
