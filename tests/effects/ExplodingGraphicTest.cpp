// The exploding graphic: the grid it lays out, the push of a shock wave, the springs that bring
// the sheet back, and the picture stretched over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "GameFixture.h"
#include "effects/ExplodingGraphic.h"

namespace nubo {
namespace {

double Displacement(const ExplodingGraphic& eg) {
  double most = 0;
  for (std::size_t i = 0; i < eg.eg_dx.size(); ++i)
    most = std::max(
        {most, std::abs(eg.eg_dx[i] - eg.eg_dsx[i]), std::abs(eg.eg_dy[i] - eg.eg_dsy[i])});
  return most;
}

TEST(ExplodingGraphicTest, CountsAreRoundedDownToEvenAndTheOuterVerticesLieOnTheEdges) {
  struct Case {
    int w, h, cols, rows;
  } cases[] = {{25, 17, 24, 16}, {24, 16, 24, 16}, {12, 8, 12, 8}, {3, 5, 2, 4}};
  for (const Case& c : cases) {
    const ExplodingGraphic eg = EgCreate(c.w, c.h, 640, 360);
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    EXPECT_EQ(eg.eg_w, c.cols);
    EXPECT_EQ(eg.eg_h, c.rows);
    EXPECT_EQ(eg.eg_dots, c.cols * c.rows);
    EXPECT_DOUBLE_EQ(eg.eg_tw, 640.0 / c.cols);
    EXPECT_DOUBLE_EQ(eg.eg_th, 360.0 / c.rows);
    // Column by column: the second vertex is the one below the first.
    EXPECT_DOUBLE_EQ(eg.eg_dsx[1], 0);
    EXPECT_DOUBLE_EQ(eg.eg_dsy[1], 360.0 / (c.rows - 1));
    const auto last = static_cast<std::size_t>(eg.eg_dots - 1);
    EXPECT_DOUBLE_EQ(eg.eg_dsx[last], 640);
    EXPECT_DOUBLE_EQ(eg.eg_dsy[last], 360);
    EXPECT_EQ(eg.eg_dx, eg.eg_dsx) << "it starts at rest";
    EXPECT_EQ(Displacement(eg), 0);
    EXPECT_TRUE(std::all_of(eg.eg_vx.begin(), eg.eg_vx.end(), [](double v) { return v == 0; }));
  }
  EXPECT_EQ(EgCreate(1, 16, 640, 360).eg_dots, 0) << "no column pair, no grid";
}

TEST(ExplodingGraphicTest, APushIsGreatestHalfwayAndNothingAtThePointOrAtTheRim) {
  // Vertices 100 apart: (100, 100) is the second column's second row.
  struct Case {
    double px, py;
    double vx, vy;  // the velocity of the vertex resting at (100, 100), displaced by (10, -5)
  } cases[] = {
      {100, 100, -2, 1},      // right on the point: only its way back to rest
      {200, 100, -2, 1},      // exactly at the rim
      {100, 200, -2, 1},      // at the rim, vertically
      {150, 100, -2 - 8, 1},  // halfway: the whole strength, away from the point (left)
      {100, 50, -2, 1 + 8},   // halfway above: pushed down
      {201, 100, 0, 0},       // beyond the rim: untouched
  };
  for (const Case& c : cases) {
    ExplodingGraphic eg = EgCreate(4, 4, 300, 300);
    const auto i = static_cast<std::size_t>(eg.Index(1, 1));
    ASSERT_DOUBLE_EQ(eg.eg_dsx[i], 100);
    ASSERT_DOUBLE_EQ(eg.eg_dsy[i], 100);
    eg.eg_dx[i] += 10;
    eg.eg_dy[i] -= 5;
    EgExplode(eg, c.px, c.py, 100, 40);
    EXPECT_NEAR(eg.eg_vx[i], c.vx, 1e-12) << c.px << "," << c.py;
    EXPECT_NEAR(eg.eg_vy[i], c.vy, 1e-12) << c.px << "," << c.py;
  }
}

TEST(ExplodingGraphicTest, ASweptGridSettlesBackToRest) {
  ExplodingGraphic eg = EgCreate(24, 16, 640, 360);
  double peak = 0;
  for (double posx = -128; posx < 640 + 128; posx += 4) {
    EgExplode(eg, posx, 180, 120, 40);
    EgUpdateQuick(eg, 1.08, 10);
    peak = std::max(peak, Displacement(eg));
  }
  EXPECT_GT(peak, 10) << "the wave moved the sheet";
  int frames = 0;
  while (Displacement(eg) > 0.01 && frames < 1000) {
    EgUpdateQuick(eg, 1.08, 10);
    ++frames;
  }
  EXPECT_LT(frames, 300) << "settled within a few seconds";
}

TEST(ExplodingGraphicTest, TheUpdateMovesThenPullsBackAndDamps) {
  struct Case {
    double damping, spring;
    double v;  // the velocity after one frame of a vertex resting at 0 that moves at 1
  } cases[] = {
      {1.08, 10, (1 - 0.1) / 1.08},
      {2, 5, (1 - 0.2) / 2},
      {0.5, 0, 1 - 0.1},  // damping below 1 is none; spring 0 is 10
  };
  for (const Case& c : cases) {
    ExplodingGraphic eg = EgCreate(2, 2, 10, 10);
    eg.eg_vx[0] = 1;
    EgUpdateQuick(eg, c.damping, c.spring);
    EXPECT_DOUBLE_EQ(eg.eg_dx[0], 1);
    EXPECT_DOUBLE_EQ(eg.eg_vx[0], c.v);
    EXPECT_EQ(eg.eg_vy[0], 0) << "a still component stays still";
    EXPECT_EQ(eg.eg_dx[1], eg.eg_dsx[1]) << "a vertex at rest is left alone";
  }
}

class ExplodingGraphicDrawTest : public ::testing::Test {
 protected:
  // Points spread over the picture drawn at (0, kTop) by `draw`, each with the 3 x 3 pixels
  // around it, the point itself first.
  using Block = std::array<Colour, 9>;
  template <class F>
  std::vector<Block> Shot(F draw) {
    Graphics& gfx = game->graphics();
    gfx.BeginFrame(kBlack);
    draw(gfx);
    std::vector<Block> out;
    for (int y = kTop + 4; y < kTop + 356; y += 13)
      for (int x = 4; x < 636; x += 17) {
        Block b;
        b[0] = gfx.ColourAt(x, y);
        for (int k = 0, n = 1; k < 9; ++k)
          if (k != 4) b[static_cast<std::size_t>(n++)] = gfx.ColourAt(x + k % 3 - 1, y + k / 3 - 1);
        out.push_back(b);
      }
    return out;
  }
  static bool Near(Colour a, Colour b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 24;
  }
  // Points of `a` whose colour is nowhere around the same point of `b`: texture sampling may
  // put a sharp edge a pixel off, never further.
  static int Differing(const std::vector<Block>& a, const std::vector<Block>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
      n += std::none_of(b[i].begin(), b[i].end(), [&](Colour c) { return Near(a[i][0], c); });
    return n;
  }
  static constexpr int kTop = 300;
  test::HeadlessGame game{true, std::make_unique<test::NoScenes>()};
};

TEST_F(ExplodingGraphicDrawTest, AtRestThePictureShowsUndistortedAndARippleMovesIt) {
  const SpriteId logo = game->Sprite("spr_LogoStudio");
  const SpriteInfo& pic = game->graphics().Sprite(logo);
  ASSERT_EQ(pic.w, 640);
  const auto plain = Shot([&](Graphics& g) { g.DrawSprite(logo, 0, pic.ox, kTop + pic.oy); });
  ExplodingGraphic eg = EgCreate(24, 16, 640, pic.h);
  const auto rest = Shot([&](Graphics& g) { EgDrawTex(eg, g, 0, kTop, logo); });
  ASSERT_GT(plain.size(), 900u);
  EXPECT_EQ(Differing(plain, rest), 0);
  for (int i = 0; i < 10; ++i) {
    EgExplode(eg, 320, 180, 120, 40);
    EgUpdateQuick(eg, 1.08, 10);
  }
  const auto rippled = Shot([&](Graphics& g) { EgDrawTex(eg, g, 0, kTop, logo); });
  EXPECT_GT(Differing(plain, rippled), static_cast<int>(plain.size() / 50));
}

}  // namespace
}  // namespace nubo
