#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "Portable.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Platform.h"

namespace nubo {
namespace {

using test::OpenHeadless;
using test::Picture;
using test::TempDir;

constexpr Colour kGreen{0, 255, 0};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kYellow{255, 255, 0};

::testing::AssertionResult Near(Colour got, Colour want, int tolerance) {
  const int d =
      std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(got) << ", want "
                                       << ::testing::PrintToString(want) << " within " << tolerance;
}

// The box of every lit pixel (any channel above a quarter) inside a search area.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom inclusive
  bool Any() const { return right >= 0; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

Ink FindInk(Graphics& g, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = std::max(y0, 0); y < std::min(y1, g.ViewHeight()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, g.ViewWidth()); ++x) {
      const Colour c = g.ColourAt(x, y);
      if (std::max({c.r, c.g, c.b}) <= 64) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

// A folder of small pictures, each made to show one thing:
//   spr_Strip  four 8x8 frames in a row: red, green, blue, yellow
//   spr_Grid   four 8x8 frames in two columns: red, green / blue, white
//   spr_Quads  20x20 quarters red, blue / green, white, origin (5, 5)
//   spr_Bar    21x3 green bar whose origin is its left end
//   spr_White  16x16 white, origin in the middle, a collision box of its own
void WritePictures(const TempDir& dir) {
  dir.Write("strip.png", Picture(32, 8)
                             .Fill(0, 0, 8, 8, kRed)
                             .Fill(8, 0, 16, 8, kGreen)
                             .Fill(16, 0, 24, 8, kBlue)
                             .Fill(24, 0, 32, 8, kYellow)
                             .Png());
  dir.Write("grid.png", Picture(16, 16)
                            .Fill(0, 0, 8, 8, kRed)
                            .Fill(8, 0, 16, 8, kGreen)
                            .Fill(0, 8, 8, 16, kBlue)
                            .Fill(8, 8, 16, 16, kWhite)
                            .Png());
  dir.Write("quads.png", Picture(20, 20)
                             .Fill(0, 0, 10, 10, kRed)
                             .Fill(10, 0, 20, 10, kBlue)
                             .Fill(0, 10, 10, 20, kGreen)
                             .Fill(10, 10, 20, 20, kWhite)
                             .Png());
  dir.Write("bar.png", Picture(21, 3).Fill(kGreen).Png());
  dir.Write("white.png", Picture(16, 16).Fill(kWhite).Png());
  dir.Write("pictures.manifest",
            "sprite spr_Strip strip.png frames=4\n"
            "sprite spr_Grid grid.png frames=4 cols=2\n"
            "sprite spr_Quads quads.png ox=5 oy=5\n"
            "sprite spr_Bar bar.png ox=0 oy=1\n"
            "sprite spr_White white.png ox=8 oy=8 bbox=2,3,10,12 speed=0.5\n");
}

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePictures(dir);
    std::string error;
    platform = OpenHeadless(dir.Dir(), true, error);
    ASSERT_NE(platform, nullptr) << error;
    g().BeginFrame(kBlack);
  }
  Graphics& g() { return platform->graphics; }
  SpriteId Id(const char* name) {
    const SpriteId id = g().FindSprite(name);
    EXPECT_NE(id, kNoSprite) << name;
    return id;
  }

  TempDir dir;
  std::unique_ptr<Platform> platform;
};

TEST_F(GraphicsTest, FrameKShowsFrameK) {
  struct Case {
    const char* sprite;
    double frame;
    Colour colour;
  } cases[] = {
      {"spr_Strip", 0, kRed},     {"spr_Strip", 1, kGreen},  {"spr_Strip", 2, kBlue},
      {"spr_Strip", 3, kYellow},  {"spr_Strip", 2.9, kBlue}, {"spr_Strip", 5, kGreen},
      {"spr_Strip", -1, kYellow}, {"spr_Grid", 0, kRed},     {"spr_Grid", 1, kGreen},
      {"spr_Grid", 2, kBlue},     {"spr_Grid", 3, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sprite << " frame " << c.frame);
    g().BeginFrame(kBlack);
    // Four times the size, so the read pixels lie far from any neighbouring frame.
    g().DrawSprite(Id(c.sprite), c.frame, 100, 100, 4, 4);
    EXPECT_TRUE(Near(g().ColourAt(116, 116), c.colour, 0));
    EXPECT_TRUE(Near(g().ColourAt(102, 129), c.colour, 0));
    EXPECT_TRUE(Near(g().ColourAt(133, 116), kBlack, 0)) << "one frame only";
  }
}

// A batch draws what the same copies drawn one by one draw: frames, origins, mirroring, turns,
// tints and opacities, a pixel's worth of edge aside where two rasterisers round differently.
TEST_F(GraphicsTest, ABatchOfCopiesLooksLikeTheCopiesDrawnOneByOne) {
  const std::vector<Graphics::SpriteCopy> copies = {
      {0, 60, 60, 4, 4, 0, kWhite, 1},          {1, 160, 60, 3, 5, 30, kWhite, 0.8},
      {2, 260, 60, -4, 4, 0, {255, 128, 0}, 1}, {3, 360, 60, 4, -3, 135, kWhite, 0.5},
      {0, 60, 180, 2.5, 2.5, 270, kRed, 1},     {3, 180, 180, 6, 6, 45, {0, 200, 255}, 0.6},
  };
  for (Blend blend : {Blend::Normal, Blend::Additive}) {
    SCOPED_TRACE(blend == Blend::Normal ? "normal" : "additive");
    auto draw = [&](bool batched) {
      g().BeginFrame(Colour{20, 30, 40});
      g().SetBlend(blend);
      if (batched) {
        g().DrawSprites(Id("spr_Grid"), copies);
      } else {
        for (const auto& c : copies)
          g().DrawSprite(Id("spr_Grid"), c.frame, c.x, c.y, c.xscale, c.yscale, c.angle, c.tint,
                         c.alpha);
      }
      g().SetBlend(Blend::Normal);
      std::vector<Colour> shown;
      for (int y = 0; y < 260; ++y)
        for (int x = 0; x < 440; ++x) shown.push_back(g().ColourAt(x, y));
      return shown;
    };
    const std::vector<Colour> one = draw(false), batch = draw(true);
    constexpr int kW = 440, kH = 260;
    // A pixel matches when the batch shows its colour at it or at a neighbour: the turned
    // copies' edges may fall a pixel apart.
    auto matches = [&](int x, int y) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < kW && ny < kH &&
              Near(one[y * kW + x], batch[ny * kW + nx], 8))
            return true;
        }
      return false;
    };
    int differ = 0, ink = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (!Near(one[y * kW + x], Colour{20, 30, 40}, 0)) ++ink;
        if (!matches(x, y)) ++differ;
      }
    ASSERT_GT(ink, 3000);
    EXPECT_LT(differ, ink / 100) << differ << " of " << ink << " pixels differ";
  }
}

TEST_F(GraphicsTest, OriginIsTheAnchorAlsoWhenMirrored) {
  // spr_Quads drawn at (100, 100): its (5, 5) lands there whatever the scale's sign.
  struct Case {
    double xs, ys;
    int x, y;
    Colour colour;
  } cases[] = {
      {1, 1, 100, 100, kRed},     {1, 1, 110, 100, kBlue},   {1, 1, 100, 110, kGreen},
      {1, 1, 90, 100, kBlack},    {1, 1, 95, 95, kRed},      {1, 1, 94, 95, kBlack},
      {-1, 1, 100, 100, kRed},    {-1, 1, 90, 100, kBlue},   {-1, 1, 110, 100, kBlack},
      {-1, 1, 90, 110, kWhite},   {1, -1, 100, 100, kRed},   {1, -1, 100, 90, kGreen},
      {1, -1, 100, 110, kBlack},  {-1, -1, 90, 90, kWhite},  {-1, -1, 104, 104, kRed},
      {-1, -1, 106, 106, kBlack}, {2, 2, 91, 91, kRed},      {2, 2, 115, 95, kBlue},
      {2, 2, 95, 115, kGreen},    {2, 2, 88, 100, kBlack},   {-2, 1, 105, 100, kRed},
      {-2, 1, 80, 100, kBlue},    {-2, 1, 112, 100, kBlack},
  };
  const SpriteId quads = Id("spr_Quads");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "scale " << c.xs << "," << c.ys << " at " << c.x << "," << c.y);
    g().BeginFrame(kBlack);
    g().DrawSprite(quads, 0, 100, 100, c.xs, c.ys);
    EXPECT_TRUE(Near(g().ColourAt(c.x, c.y), c.colour, 0));
  }
}

TEST_F(GraphicsTest, AnglesTurnCounterclockwiseAboutTheOrigin) {
  const SpriteId bar = Id("spr_Bar");
  for (double angle : {0.0, 45.0, 90.0, 180.0, 270.0, -90.0}) {
    SCOPED_TRACE(::testing::Message() << "angle " << angle);
    g().BeginFrame(kBlack);
    g().DrawSprite(bar, 0, 200, 200, 1, 1, angle);
    const double a = angle * std::numbers::pi / 180;
    // Up the screen is -y: a counterclockwise turn of the bar's +x end.
    const int fx = static_cast<int>(std::lround(200 + 15 * std::cos(a)));
    const int fy = static_cast<int>(std::lround(200 - 15 * std::sin(a)));
    const int bx = static_cast<int>(std::lround(200 - 15 * std::cos(a)));
    const int by = static_cast<int>(std::lround(200 + 15 * std::sin(a)));
    EXPECT_TRUE(Near(g().ColourAt(fx, fy), kGreen, 40)) << "the bar points this way";
    EXPECT_TRUE(Near(g().ColourAt(bx, by), kBlack, 0)) << "nothing behind the origin";
  }
}

TEST_F(GraphicsTest, TintAndOpacityMixWithWhatIsBelow) {
  struct Case {
    Colour below, tint;
    double alpha;
    Colour shown;
  } cases[] = {
      {kBlack, kRed, 0.5, {128, 0, 0}},
      {kBlack, kWhite, 1, kWhite},
      {kBlack, {128, 64, 32}, 1, {128, 64, 32}},
      {kWhite, kGreen, 0.25, {191, 255, 191}},
      {kBlue, kWhite, 0, kBlue},
  };
  const SpriteId white = Id("spr_White");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "alpha " << c.alpha);
    g().BeginFrame(c.below);
    g().DrawSprite(white, 0, 100, 100, 1, 1, 0, c.tint, c.alpha);
    g().DrawSpriteStretched(white, 0, 300, 300, 40, 20, c.tint, c.alpha);
    EXPECT_TRUE(Near(g().ColourAt(100, 100), c.shown, 2));
    EXPECT_TRUE(Near(g().ColourAt(338, 318), c.shown, 2)) << "stretched";
    EXPECT_TRUE(Near(g().ColourAt(341, 310), c.below, 0)) << "beside the stretched box";
  }
}

TEST_F(GraphicsTest, AdditiveBlendingAddsAndSaturates) {
  const SpriteId white = Id("spr_White");
  struct Case {
    Colour below, added;
    double alpha;
    Colour shown;
  } cases[] = {
      {{100, 0, 0}, {0, 100, 50}, 1, {100, 100, 50}},
      {{100, 0, 0}, {0, 100, 50}, 0.5, {100, 50, 25}},
      {{200, 200, 200}, {100, 60, 0}, 1, {255, 255, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "alpha " << c.alpha);
    g().BeginFrame(c.below);
    g().SetBlend(Blend::Additive);
    g().DrawSprite(white, 0, 100, 100, 1, 1, 0, c.added, c.alpha);
    g().DrawRect(200, 200, 220, 220, c.added, c.alpha);
    g().DrawCircle(300, 300, 20, c.added, c.added, c.alpha);
    g().DrawTriangleStrip(std::vector<Vertex>{{400, 400, c.added, float(c.alpha)},
                                              {440, 400, c.added, float(c.alpha)},
                                              {400, 440, c.added, float(c.alpha)},
                                              {440, 440, c.added, float(c.alpha)}});
    for (auto [x, y] : {std::pair{100, 100}, {210, 210}, {300, 300}, {420, 420}})
      EXPECT_TRUE(Near(g().ColourAt(x, y), c.shown, 2)) << "at " << x << "," << y;
  }
  g().BeginFrame(kBlack);
  EXPECT_EQ(g().CurrentBlend(), Blend::Normal) << "every frame starts with normal blending";
}

TEST_F(GraphicsTest, RectanglesFillHalfOpenBoxesOrOutlineThem) {
  for (bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "corners given the other way round" : "corners in order");
    g().BeginFrame(kBlack);
    if (swapped)
      g().DrawRect(30, 40, 10, 20, kRed);
    else
      g().DrawRect(10, 20, 30, 40, kRed);
    EXPECT_TRUE(Near(g().ColourAt(10, 20), kRed, 0));
    EXPECT_TRUE(Near(g().ColourAt(29, 39), kRed, 0));
    EXPECT_TRUE(Near(g().ColourAt(30, 30), kBlack, 0));
    EXPECT_TRUE(Near(g().ColourAt(20, 40), kBlack, 0));
    EXPECT_TRUE(Near(g().ColourAt(9, 30), kBlack, 0));
    EXPECT_TRUE(Near(g().ColourAt(20, 19), kBlack, 0));
  }
  g().BeginFrame(kBlack);
  g().DrawRect(100, 100, 140, 140, kBlue, 0.5);
  EXPECT_TRUE(Near(g().ColourAt(120, 120), {0, 0, 128}, 2));
  g().DrawRect(200, 200, 240, 240, kGreen, 1, true);
  EXPECT_TRUE(Near(g().ColourAt(200, 220), kGreen, 0)) << "left edge";
  EXPECT_TRUE(Near(g().ColourAt(220, 200), kGreen, 0)) << "top edge";
  EXPECT_TRUE(Near(g().ColourAt(220, 220), kBlack, 0)) << "inside an outline";
}

TEST_F(GraphicsTest, CirclesBlendFromCentreToRim) {
  g().DrawCircle(200, 200, 40, kRed, kBlue);
  EXPECT_TRUE(Near(g().ColourAt(200, 200), kRed, 8));
  EXPECT_TRUE(Near(g().ColourAt(220, 200), {128, 0, 128}, 16)) << "halfway out";
  EXPECT_TRUE(Near(g().ColourAt(200, 237), kBlue, 24)) << "by the rim";
  EXPECT_TRUE(Near(g().ColourAt(168, 168), kBlack, 0)) << "outside, inside the bounding box";
  EXPECT_TRUE(Near(g().ColourAt(243, 200), kBlack, 0));

  g().DrawCircle(400, 400, 40, kRed, kBlue, 0.5, true);
  EXPECT_TRUE(Near(g().ColourAt(400, 400), kBlack, 0)) << "an outline is hollow";
  EXPECT_TRUE(Near(g().ColourAt(439, 400), {0, 0, 128}, 3)) << "rim colour at the given opacity";
  EXPECT_TRUE(Near(g().ColourAt(400, 360), {0, 0, 128}, 3));

  g().DrawCircle(300, 600, 30, kGreen, kGreen, 0.5);
  EXPECT_TRUE(Near(g().ColourAt(300, 600), {0, 128, 0}, 3));
  EXPECT_TRUE(Near(g().ColourAt(320, 600), {0, 128, 0}, 3));
}

TEST_F(GraphicsTest, TriangleStripsCoverEveryTriangleWithVertexColours) {
  // Two squares side by side from six vertices: triangles (0,1,2), (1,2,3), (2,3,4), (3,4,5).
  const std::vector<Vertex> strip = {
      {100, 100, kRed},   {100, 200, kGreen}, {200, 100, kBlue},
      {200, 200, kWhite}, {300, 100, kRed},   {300, 200, kRed},
  };
  g().DrawTriangleStrip(strip);
  EXPECT_TRUE(Near(g().ColourAt(102, 103), kRed, 20));
  EXPECT_TRUE(Near(g().ColourAt(102, 197), kGreen, 20));
  EXPECT_TRUE(Near(g().ColourAt(197, 103), kBlue, 20));
  EXPECT_TRUE(Near(g().ColourAt(196, 196), kWhite, 20));
  EXPECT_TRUE(Near(g().ColourAt(290, 150), kRed, 40)) << "the last triangle is drawn";
  EXPECT_TRUE(Near(g().ColourAt(305, 150), kBlack, 0));
  EXPECT_TRUE(Near(g().ColourAt(150, 95), kBlack, 0));

  g().BeginFrame(kBlack);
  const std::vector<Vertex> list = {
      {100, 100, kYellow}, {200, 100, kYellow}, {100, 200, kYellow}, {300, 300, kBlue}};
  g().DrawTriangleList(list);
  EXPECT_TRUE(Near(g().ColourAt(120, 120), kYellow, 0));
  EXPECT_TRUE(Near(g().ColourAt(190, 190), kBlack, 0)) << "one triangle, the stray vertex unused";
}

TEST_F(GraphicsTest, TexturedStripsShowTheChosenFrame) {
  auto quad = [](Colour c) {
    return std::vector<Vertex>{{100, 100, c, 1, 0, 0},
                               {300, 100, c, 1, 1, 0},
                               {100, 300, c, 1, 0, 1},
                               {300, 300, c, 1, 1, 1}};
  };
  struct Case {
    const char* sprite;
    int frame;
    Colour vertex, shown;
  } cases[] = {
      {"spr_Strip", 0, kWhite, kRed},    {"spr_Strip", 2, kWhite, kBlue},
      {"spr_Strip", 3, kWhite, kYellow}, {"spr_Grid", 3, kWhite, kWhite},
      {"spr_Grid", 1, kWhite, kGreen},   {"spr_White", 0, {255, 0, 128}, {255, 0, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sprite << " frame " << c.frame);
    g().BeginFrame(kBlack);
    g().DrawTriangleStrip(quad(c.vertex), Id(c.sprite), c.frame);
    for (auto [x, y] : {std::pair{200, 200}, {120, 120}, {280, 280}, {120, 280}})
      EXPECT_TRUE(Near(g().ColourAt(x, y), c.shown, 2)) << "at " << x << "," << y;
  }
  // Half of frame 1 of the grid sprite across the whole quad: still only that frame's colour.
  g().BeginFrame(kBlack);
  std::vector<Vertex> half = quad(kWhite);
  for (Vertex& v : half) v.u *= 0.5f;
  g().DrawTriangleStrip(half, Id("spr_Grid"), 1);
  EXPECT_TRUE(Near(g().ColourAt(200, 200), kGreen, 2));
}

TEST_F(GraphicsTest, TheGuiLayerIsScaledOntoTheField) {
  const SpriteId white = Id("spr_White");
  g().SetGuiSize(320, 480);  // half the field each way
  g().BeginGui();
  g().DrawRect(10, 10, 20, 20, kRed);
  g().DrawSprite(white, 0, 100, 100);
  g().DrawCircle(50, 200, 10, kGreen, kGreen);
  g().DrawTriangleStrip(
      std::vector<Vertex>{{200, 10, kBlue}, {210, 10, kBlue}, {200, 20, kBlue}, {210, 20, kBlue}});
  g().EndGui();
  g().DrawRect(0, 0, 5, 5, kYellow);
  EXPECT_TRUE(Near(g().ColourAt(21, 21), kRed, 0));
  EXPECT_TRUE(Near(g().ColourAt(38, 38), kRed, 0));
  EXPECT_TRUE(Near(g().ColourAt(41, 30), kBlack, 0));
  EXPECT_TRUE(Near(g().ColourAt(185, 185), kWhite, 0)) << "a 16-unit picture covers 32 pixels";
  EXPECT_TRUE(Near(g().ColourAt(214, 214), kWhite, 0));
  EXPECT_TRUE(Near(g().ColourAt(218, 200), kBlack, 0));
  EXPECT_TRUE(Near(g().ColourAt(117, 400), kGreen, 0)) << "radius 10 is 20 pixels";
  EXPECT_TRUE(Near(g().ColourAt(123, 400), kBlack, 0));
  EXPECT_TRUE(Near(g().ColourAt(410, 30), kBlue, 0));
  EXPECT_TRUE(Near(g().ColourAt(3, 3), kYellow, 0)) << "the field is back in field units";
  EXPECT_TRUE(Near(g().ColourAt(7, 7), kBlack, 0));

  // A GUI of other proportions stretches each way on its own.
  g().BeginFrame(kBlack);
  g().SetGuiSize(640, 480);
  g().BeginGui();
  g().DrawRect(10, 10, 20, 20, kRed);
  g().EndGui();
  EXPECT_TRUE(Near(g().ColourAt(15, 38), kRed, 0));
  EXPECT_TRUE(Near(g().ColourAt(22, 30), kBlack, 0));
  EXPECT_TRUE(Near(g().ColourAt(15, 41), kBlack, 0));
}

// A frame with pictures, shades and primitives, for comparing one picture with another.
void DrawBusyFrame(Graphics& g, SpriteId strip, SpriteId quads) {
  g.BeginFrame({20, 40, 60});
  g.DrawCircle(320, 480, 200, kYellow, {10, 80, 200});
  for (int i = 0; i < 8; ++i) g.DrawSprite(strip, i, 40 + 70 * i, 100, 2, 3, 0, kWhite, 0.7);
  g.DrawSprite(quads, 0, 500, 800, -3, 2, 30);
  g.DrawRect(50, 700, 250, 900, {200, 30, 90}, 0.5);
}

TEST_F(GraphicsTest, AScreenshotLoadsBackAsTheSamePicture) {
  DrawBusyFrame(g(), Id("spr_Strip"), Id("spr_Quads"));
  std::vector<Colour> shown;
  for (int y = 0; y < 960; y += 7)
    for (int x = 0; x < 640; x += 7) shown.push_back(g().ColourAt(x, y));

  const std::string path = dir.File("shot.png");
  ASSERT_TRUE(g().SaveScreenshot(path));
  std::ifstream file(path, std::ios::binary);
  std::string head(8, '\0');
  file.read(head.data(), 8);
  EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");

  const SpriteId shot = g().AddSpriteFromFile(path);
  ASSERT_NE(shot, kNoSprite);
  EXPECT_EQ(g().Sprite(shot).w, 640);
  EXPECT_EQ(g().Sprite(shot).h, 960);
  g().BeginFrame(kWhite);
  g().DrawSprite(shot, 0, 0, 0);
  std::size_t i = 0, differ = 0;
  for (int y = 0; y < 960; y += 7)
    for (int x = 0; x < 640; x += 7) differ += !(g().ColourAt(x, y) == shown[i++]);
  EXPECT_EQ(differ, 0u) << "of " << shown.size() << " pixels compared";

  EXPECT_EQ(g().AddSpriteFromFile(dir.File("no such picture.png")), kNoSprite);
  // Loaded with frames, a strip picture is cut like a manifest one.
  const SpriteId strip = g().AddSpriteFromFile(dir.File("strip.png"), 4, 4, 4);
  ASSERT_NE(strip, kNoSprite);
  EXPECT_EQ(g().Sprite(strip).w, 8);
  EXPECT_EQ(g().Sprite(strip).frames, 4);
  g().BeginFrame(kBlack);
  g().DrawSprite(strip, 2, 100, 100);
  EXPECT_TRUE(Near(g().ColourAt(98, 98), kBlue, 0));
  EXPECT_TRUE(Near(g().ColourAt(95, 95), kBlack, 0)) << "drawn about its origin";
}

TEST_F(GraphicsTest, TheFieldCopiesIntoAnOpaquePictureOnlyWithTheOffscreenBuffer) {
  DrawBusyFrame(g(), Id("spr_Strip"), Id("spr_Quads"));
  std::vector<Colour> shown;
  for (int y = 0; y < 960; y += 11)
    for (int x = 0; x < 640; x += 11) shown.push_back(g().ColourAt(x, y));

  ASSERT_TRUE(g().OffscreenEnabled());
  const SpriteId copy = g().CopyFieldToSprite();
  ASSERT_NE(copy, kNoSprite);
  EXPECT_EQ(g().Sprite(copy).w, 640);
  EXPECT_EQ(g().Sprite(copy).h, 960);
  // Drawn over white: nothing of the white may shine through.
  g().BeginFrame(kWhite);
  g().DrawSprite(copy, 0, 0, 0);
  std::size_t i = 0, differ = 0;
  for (int y = 0; y < 960; y += 11)
    for (int x = 0; x < 640; x += 11) differ += !(g().ColourAt(x, y) == shown[i++]);
  EXPECT_EQ(differ, 0u) << "of " << shown.size() << " pixels compared";

  g().SetOffscreenEnabled(false);
  EXPECT_EQ(g().CopyFieldToSprite(), kNoSprite);
  g().SetOffscreenEnabled(true);
  EXPECT_NE(g().CopyFieldToSprite(), kNoSprite);
}

// The canvas draws again only what may have changed since the last frame; what it shows is the
// frame whatever it drew, and a frame read back half way is still whole when shown.
TEST_F(GraphicsTest, AFrameDrawsAgainOnlyWhatMayHaveChanged) {
  const long field = 640L * 960;
  auto frame = [&](double whiteX, bool readHalfWay = false) {
    g().BeginFrame(kBlack);
    g().DrawSprite(Id("spr_Quads"), 0, 100, 100, 2, 2);
    if (readHalfWay) {
      EXPECT_TRUE(Near(g().ColourAt(95, 95), kRed, 0));
    }
    g().DrawSprite(Id("spr_White"), 0, whiteX, 300);
    g().EndFrame();
    return g().PixelsRedrawn();
  };
  frame(300);
  EXPECT_EQ(frame(300), 0) << "nothing moved";
  EXPECT_TRUE(Near(g().ColourAt(300, 300), kWhite, 0));
  const long moved = frame(330);
  EXPECT_GT(moved, 0);
  // A 16 x 16 picture across four tiles where it was and four where it is.
  EXPECT_EQ(moved, 8 * 16 * 16) << "the tiles of where the picture was and is, no more";
  EXPECT_TRUE(Near(g().ColourAt(300, 300), kBlack, 0)) << "gone from where it was";
  EXPECT_TRUE(Near(g().ColourAt(330, 300), kWhite, 0));
  // Read half way, the frame is drawn up to there, and the rest is drawn onto it at once.
  frame(330, true);
  EXPECT_TRUE(Near(g().ColourAt(330, 300), kWhite, 0));
  EXPECT_TRUE(Near(g().ColourAt(90, 90), kRed, 0));
  EXPECT_EQ(frame(330), 0) << "the frame read half way was kept whole to compare with";
  g().RedrawWhole();
  EXPECT_EQ(frame(330), field) << "asked to draw it whole";
  g().BeginFrame(kBlue);
  g().EndFrame();
  EXPECT_EQ(g().PixelsRedrawn(), field) << "a new clear colour is a new picture";
  EXPECT_TRUE(Near(g().ColourAt(330, 300), kBlue, 0));
}

TEST_F(GraphicsTest, DeletedPicturesAreGoneAndTheirIdsStayStale) {
  DrawBusyFrame(g(), Id("spr_Strip"), Id("spr_Quads"));
  const SpriteId copy = g().CopyFieldToSprite();
  const SpriteId file = g().AddSpriteFromFile(dir.File("white.png"));
  ASSERT_NE(copy, kNoSprite);
  ASSERT_NE(file, kNoSprite);
  g().DeleteSprite(copy);
  g().DeleteSprite(file);
  g().DeleteSprite(file);  // twice is harmless
  EXPECT_EQ(g().Sprite(copy).w, 0);
  EXPECT_EQ(g().Sprite(file).w, 0);
  const SpriteId again = g().AddSpriteFromFile(dir.File("white.png"));
  EXPECT_NE(again, file) << "a stale id never shows a newer picture";
  g().BeginFrame(kBlack);
  g().DrawSprite(copy, 0, 0, 0);
  g().DrawSprite(file, 0, 100, 100);
  EXPECT_TRUE(Near(g().ColourAt(320, 480), kBlack, 0));
  EXPECT_TRUE(Near(g().ColourAt(105, 105), kBlack, 0));
  g().DrawSprite(again, 0, 100, 100);
  EXPECT_TRUE(Near(g().ColourAt(105, 105), kWhite, 0));

  // Manifest pictures are looked up once by name and kept, so deleting one does nothing.
  const SpriteId white = Id("spr_White");
  g().DeleteSprite(white);
  EXPECT_EQ(g().Sprite(white).w, 16);
  g().DrawSprite(white, 0, 300, 300);
  EXPECT_TRUE(Near(g().ColourAt(300, 300), kWhite, 0));
}

TEST(GraphicsAssetsTest, PictureSizesAndBoxesAreKnownWithoutDrawing) {
  TempDir dir;
  WritePictures(dir);
  std::string error;
  auto drawn = OpenHeadless(dir.Dir(), true, error);
  ASSERT_NE(drawn, nullptr) << error;
  std::vector<SpriteInfo> withDrawing;
  for (const char* name : {"spr_Strip", "spr_Grid", "spr_Quads", "spr_Bar", "spr_White"})
    withDrawing.push_back(drawn->graphics.Sprite(drawn->graphics.FindSprite(name)));
  drawn.reset();

  auto p = OpenHeadless(dir.Dir(), false, error);
  ASSERT_NE(p, nullptr) << error;
  Graphics& g = p->graphics;
  EXPECT_FALSE(g.Drawing());
  const SpriteInfo& white = g.Sprite(g.FindSprite("spr_White"));
  EXPECT_EQ(white.w, 16);
  EXPECT_EQ(white.h, 16);
  EXPECT_EQ(white.ox, 8);
  EXPECT_EQ(white.speed, 0.5);
  EXPECT_EQ(white.bbox.left, 2);
  EXPECT_EQ(white.bbox.top, 3);
  EXPECT_EQ(white.bbox.right, 12);
  EXPECT_EQ(white.bbox.bottom, 15);
  const SpriteInfo& grid = g.Sprite(g.FindSprite("spr_Grid"));
  EXPECT_EQ(grid.frames, 4);
  EXPECT_EQ(grid.w, 8);
  EXPECT_EQ(grid.h, 8);
  EXPECT_EQ(grid.bbox.right, 8) << "without a box of its own, the whole frame";
  EXPECT_EQ(grid.bbox.bottom, 8);

  for (const SpriteInfo& want : withDrawing) {
    SCOPED_TRACE(want.name);
    const SpriteInfo& got = g.Sprite(g.FindSprite(want.name));
    EXPECT_EQ(got.frames, want.frames);
    EXPECT_EQ(got.w, want.w);
    EXPECT_EQ(got.h, want.h);
    EXPECT_EQ(got.ox, want.ox);
    EXPECT_EQ(got.oy, want.oy);
    EXPECT_EQ(got.bbox.left, want.bbox.left);
    EXPECT_EQ(got.bbox.top, want.bbox.top);
    EXPECT_EQ(got.bbox.right, want.bbox.right);
    EXPECT_EQ(got.bbox.bottom, want.bbox.bottom);
  }
  // Nothing is drawn, and nothing breaks for asking.
  g.BeginFrame(kWhite);
  g.DrawSprite(g.FindSprite("spr_White"), 0, 10, 10);
  EXPECT_EQ(g.ColourAt(10, 10), kBlack);
  EXPECT_EQ(g.CopyFieldToSprite(), kNoSprite);
  EXPECT_FALSE(g.SaveScreenshot(dir.File("none.png")));
  EXPECT_NE(g.AddSpriteFromFile(dir.File("strip.png"), 4), kNoSprite);
}

TEST(GraphicsAssetsTest, ABadPictureOrFontFailsLoadingWithItsFileName) {
  struct Case {
    const char* line;
    const char* file;
  } cases[] = {
      {"sprite spr_Gone gone.png", "gone.png"},
      {"sprite spr_Text notpng.png", "notpng.png"},
      {"sprite spr_Many small.png frames=16", "small.png"},     // 8 pixels for 16 frames
      {"sprite spr_Wide small.png frames=2 w=5", "small.png"},  // 10 pixels wanted
      {"sprite spr_Tall small.png frames=4 cols=2 h=5", "small.png"},
      {"sprite spr_High small.png h=9", "small.png"},
      {"font font_Gone fonts/gone.otf size=20", "fonts/gone.otf"},
      {"font font_Text notpng.png size=20", "notpng.png"},
  };
  for (bool draw : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.line << (draw ? " drawing" : " not drawing"));
      TempDir dir;
      dir.Write("small.png", Picture(8, 8).Fill(kWhite).Png());
      dir.Write("notpng.png", "just some text, no picture at all");
      dir.Write("a.manifest", std::string("sprite spr_Fine small.png\n") + c.line + "\n");
      std::string error;
      EXPECT_EQ(OpenHeadless(dir.Dir(), draw, error), nullptr);
      EXPECT_NE(error.find(c.file), std::string::npos) << error;
    }
  }
}

// A picture is decoded after start-up (its header is read at once): one whose data turns out
// broken draws nothing and is told of, and the pictures around it still draw.
TEST(GraphicsAssetsTest, APictureBrokenPastItsHeaderDrawsNothingAndIsToldOf) {
  TempDir dir;
  const std::string good = Picture(8, 8).Fill(kWhite).Png();
  dir.Write("fine.png", good);
  dir.Write("cut.png", good.substr(0, 40));  // the header and part of the first chunk
  dir.Write("a.manifest", "sprite spr_Cut cut.png\nsprite spr_Fine fine.png\n");
  std::string error;
  auto p = OpenHeadless(dir.Dir(), true, error);
  ASSERT_NE(p, nullptr) << error;
  Graphics& g = p->graphics;
  EXPECT_EQ(g.Sprite(g.FindSprite("spr_Cut")).w, 8);
  g.BeginFrame(kBlack);
  g.DrawSprite(g.FindSprite("spr_Cut"), 0, 0, 0);
  g.DrawSprite(g.FindSprite("spr_Fine"), 0, 10, 0);
  // Nor does a strip textured with it come out as a plain white shape.
  const Vertex strip[] = {{20, 0, kWhite, 1, 0, 0},
                          {28, 0, kWhite, 1, 1, 0},
                          {20, 8, kWhite, 1, 0, 1},
                          {28, 8, kWhite, 1, 1, 1}};
  g.DrawTriangleStrip(strip, g.FindSprite("spr_Cut"));
  EXPECT_EQ(g.ColourAt(24, 4), kBlack);
  EXPECT_EQ(g.ColourAt(2, 2), kBlack);
  EXPECT_EQ(g.ColourAt(12, 2), kWhite);
  g.WaitForPictures();
  EXPECT_NE(g.LoadError().find("cut.png"), std::string::npos) << g.LoadError();
}

// A collision box defined by name is defined once: found by the name, and given back when the
// name is defined again, however often that is asked.
TEST(GraphicsAssetsTest, ANamedDefinitionIsMadeOnce) {
  TempDir dir;
  std::string error;
  auto p = OpenHeadless(dir.Dir(), false, error);
  ASSERT_NE(p, nullptr) << error;
  Graphics& g = p->graphics;
  SpriteInfo box;
  box.name = "msk_Test";
  box.w = box.h = 4;
  box.bbox = {0, 0, 4, 4};
  const SpriteId first = g.DefineSprite(box);
  const int count = g.SpriteCount();
  box.w = 9;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(g.DefineSprite(box), first);
  EXPECT_EQ(g.SpriteCount(), count);
  EXPECT_EQ(g.FindSprite("msk_Test"), first);
  EXPECT_EQ(g.Sprite(first).w, 4);
  box.name.clear();
  EXPECT_NE(g.DefineSprite(box), g.DefineSprite(box));  // nameless ones are each their own
}

// The pause screen takes a picture of the field each time and deletes it on resuming: the
// pictures made at run time reuse the deleted ones' places.
TEST(GraphicsAssetsTest, PicturesMadeAtRunTimeReuseDeletedPlaces) {
  TempDir dir;
  std::string error;
  auto p = OpenHeadless(dir.Dir(), true, error);
  ASSERT_NE(p, nullptr) << error;
  Graphics& g = p->graphics;
  g.SetOffscreenEnabled(true);
  g.BeginFrame(kRed);
  const SpriteId first = g.CopyFieldToSprite();
  ASSERT_NE(first, kNoSprite);
  g.DeleteSprite(first);
  const int count = g.SpriteCount();
  for (int pause = 0; pause < 50; ++pause) {
    const SpriteId copy = g.CopyFieldToSprite();
    g.BeginFrame(kBlack);
    g.DrawSprite(copy, 0, 0, 0);
    ASSERT_EQ(g.ColourAt(5, 5), kRed) << "pause " << pause;
    g.DeleteSprite(copy);
    g.BeginFrame(kRed);
  }
  EXPECT_EQ(g.SpriteCount(), count);
}

// Text, measured and drawn with the game's own fonts.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::CopyFonts(dir);
    std::string error;
    platform = OpenHeadless(dir.Dir(), true, error);
    ASSERT_NE(platform, nullptr) << error;
    g().SetFont(Font("font_Menu"));
    g().BeginFrame(kBlack);
  }
  Graphics& g() { return platform->graphics; }
  FontId Font(const char* name) {
    const FontId f = g().FindFont(name);
    EXPECT_NE(f, kNoFont) << name;
    return f;
  }
  // Draws `text` alone at (x, y) and returns where its ink went within `reach` of it.
  Ink Drawn(double x, double y, const std::string& text, double scale = 1, double angle = 0,
            int reach = 200) {
    g().BeginFrame(kBlack);
    g().DrawText(x, y, text, -1, -1, scale, scale, angle);
    const int ax = static_cast<int>(x), ay = static_cast<int>(y);
    return FindInk(g(), ax - reach, ay - reach, ax + reach, ay + reach);
  }

  TempDir dir;
  std::unique_ptr<Platform> platform;
};

TEST_F(TextTest, HashesBreakLines) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* text;
    Lines lines;
  } cases[] = {
      {"PLAY", {"PLAY"}},
      {"NEW#RECORD", {"NEW", "RECORD"}},
      {"ONE##TWO", {"ONE", "", "TWO"}},
      {"#", {"", ""}},
      {"END#", {"END", ""}},
      {"", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(g().TextLines(c.text, -1), c.lines);
    EXPECT_EQ(g().TextHeight(c.text, 30), 30.0 * c.lines.size());
    EXPECT_EQ(g().TextHeight(c.text), g().TextHeight("A") * c.lines.size()) << "font's spacing";
  }
  EXPECT_GT(g().TextHeight("A"), 0);
  EXPECT_EQ(g().TextWidth("WIDE#I"), g().TextWidth("WIDE")) << "the widest line counts";
}

TEST_F(TextTest, WrappingKeepsWordsWholeAndLinesWithinTheWidth) {
  const std::string text =
      "The ball bounces off the bricks and the bat while the wall comes slowly down towards "
      "the hero, supercalifragilistic";
  auto words = [](const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i <= s.size()) {
      std::size_t sp = s.find(' ', i);
      if (sp == std::string::npos) sp = s.size();
      out.push_back(s.substr(i, sp - i));
      i = sp + 1;
    }
    return out;
  };
  for (double wrap : {80.0, 150.0, 240.0, 400.0, 5000.0}) {
    SCOPED_TRACE(::testing::Message() << "wrap " << wrap);
    const auto lines = g().TextLines(text, wrap);
    std::string joined;
    for (const auto& l : lines) joined += (joined.empty() ? "" : " ") + l;
    EXPECT_EQ(joined, text) << "every word, whole and in order";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i]);
      if (words(lines[i]).size() > 1) {
        EXPECT_LE(g().TextWidth(lines[i]), wrap);
      }
      // A line takes as many words as fit: the next one would not have.
      if (i + 1 < lines.size()) {
        EXPECT_GT(g().TextWidth(lines[i] + " " + words(lines[i + 1]).front()), wrap);
      }
    }
    EXPECT_EQ(g().TextHeight(text, 20, wrap), 20.0 * lines.size());
    EXPECT_LE(g().TextWidth(text, -1, wrap), std::max(wrap, g().TextWidth("supercalifragilistic")));
  }
  EXPECT_EQ(g().TextLines(text, 5000).size(), 1u);
  EXPECT_GT(g().TextLines(text, 80).size(), 6u);
  // Breaks come first, then each piece wraps on its own.
  const auto lines = g().TextLines("A B C D E F G H#I", g().TextWidth("A B C D"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "A B C D");
  EXPECT_EQ(lines.back(), "I");
}

TEST_F(TextTest, AlignmentPlacesTheInkAroundTheAnchor) {
  const std::string text = "HIGH SCORE";
  const double w = g().TextWidth(text), h = g().TextHeight(text);
  const Ink base = Drawn(200, 300, text);
  ASSERT_TRUE(base.Any());
  EXPECT_NEAR(base.left, 200, 4);
  EXPECT_GE(base.top, 300);
  EXPECT_LE(base.bottom, 300 + h);
  EXPECT_NEAR(base.Width(), w, 6);

  struct Case {
    HAlign ha;
    VAlign va;
    double dx, dy;  // where the ink moves, relative to left and top alignment
  } cases[] = {
      {HAlign::Centre, VAlign::Top, -w / 2, 0},         {HAlign::Right, VAlign::Top, -w, 0},
      {HAlign::Left, VAlign::Middle, 0, -h / 2},        {HAlign::Left, VAlign::Bottom, 0, -h},
      {HAlign::Centre, VAlign::Middle, -w / 2, -h / 2}, {HAlign::Right, VAlign::Bottom, -w, -h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "align " << int(c.ha) << "," << int(c.va));
    g().SetHAlign(c.ha);
    g().SetVAlign(c.va);
    const Ink ink = Drawn(200, 300, text);
    EXPECT_NEAR(ink.left, base.left + c.dx, 1.5);
    EXPECT_NEAR(ink.right, base.right + c.dx, 1.5);
    EXPECT_NEAR(ink.top, base.top + c.dy, 1.5);
    EXPECT_NEAR(ink.bottom, base.bottom + c.dy, 1.5);
  }

  // Each line is aligned on its own.
  g().SetHAlign(HAlign::Right);
  g().SetVAlign(VAlign::Top);
  g().BeginFrame(kBlack);
  g().DrawText(400, 100, "A WIDE LINE#HI", 60);
  const Ink first = FindInk(g(), 0, 90, 640, 160), second = FindInk(g(), 0, 160, 640, 230);
  ASSERT_TRUE(first.Any() && second.Any());
  EXPECT_NEAR(first.right, second.right, 3);
  EXPECT_LT(first.left + 40, second.left);
}

TEST_F(TextTest, ScaleAndAngleShapeTheText) {
  const Ink one = Drawn(100, 100, "HH");
  const Ink two = Drawn(100, 100, "HH", 2);
  ASSERT_TRUE(one.Any() && two.Any());
  EXPECT_NEAR(two.Width(), 2 * one.Width(), 2);
  EXPECT_NEAR(two.Height(), 2 * one.Height(), 2);
  EXPECT_NEAR(two.left - 100, 2 * (one.left - 100), 2) << "scaled about the anchor";
  EXPECT_NEAR(two.top - 100, 2 * (one.top - 100), 2);

  // Whatever the alignment, text grows about its anchor and its lines spread apart with it.
  g().SetHAlign(HAlign::Centre);
  g().SetVAlign(VAlign::Middle);
  const Ink block = Drawn(300, 400, "HH#HH");
  const Ink big = Drawn(300, 400, "HH#HH", 2);
  ASSERT_TRUE(block.Any() && big.Any());
  EXPECT_NEAR(big.left - 300, 2 * (block.left - 300), 2);
  EXPECT_NEAR(big.right - 300, 2 * (block.right - 300), 2);
  EXPECT_NEAR(big.top - 400, 2 * (block.top - 400), 2);
  EXPECT_NEAR(big.bottom - 400, 2 * (block.bottom - 400), 2);
  g().SetHAlign(HAlign::Left);
  g().SetVAlign(VAlign::Top);

  // A quarter turn counterclockwise: the text runs up the screen from the anchor.
  const Ink up = Drawn(300, 500, "HIGH SCORE", 1, 90);
  ASSERT_TRUE(up.Any());
  EXPECT_NEAR(up.Height(), g().TextWidth("HIGH SCORE"), 6);
  EXPECT_LE(up.bottom, 502);
  EXPECT_GE(up.left, 298);
  EXPECT_LT(up.Width(), g().TextHeight("H"));
}

TEST_F(TextTest, ItalianLettersHaveGlyphsOfTheirOwn) {
  // The grave on i is set against the dotless i, since the dot stands as high as an accent.
  const std::pair<const char*, const char*> pairs[] = {
      {"\xc3\xa8", "e"},        {"\xc3\xa9", "e"}, {"\xc3\xa0", "a"},
      {"\xc3\xac", "\xc4\xb1"}, {"\xc3\xb2", "o"}, {"\xc3\xb9", "u"},
  };
  for (const char* font : {"font0", "font1", "font_Selection", "font_Menu", "font_Main"}) {
    g().SetFont(Font(font));
    for (auto [accented, plain] : pairs) {
      SCOPED_TRACE(::testing::Message() << font << " " << accented);
      const double wa = g().TextWidth(accented), wp = g().TextWidth(plain);
      // One glyph about as wide as its plain letter: neither two Latin-1 ones nor a stand-in box.
      EXPECT_NEAR(wa, wp, 0.2 * wp + 1);
      const double three = g().TextWidth(std::string(accented) + accented + accented);
      EXPECT_GT(three, 2.5 * wa);
      EXPECT_LE(three, 3 * wa + 2);
      // The accent is ink above the plain letter.
      const Ink a = Drawn(100, 100, accented, 1, 0, 60), p = Drawn(100, 100, plain, 1, 0, 60);
      ASSERT_TRUE(a.Any() && p.Any());
      EXPECT_LT(a.top, p.top - 2);
      EXPECT_NEAR(a.bottom, p.bottom, 1);
    }
  }
}

TEST_F(TextTest, LettersTheFontsLackComeFromTheFallbackFonts) {
  // A name typed in any script: every letter has ink of its own, none a blank or a box.
  for (const char* font : {"font1", "font_Menu"}) {
    g().SetFont(Font(font));
    for (const char* letter :
         {"\xd0\xaf", "\xd0\x96", "\xce\xa9", "\xe6\x98\xa5", "\xe8\x8a\xb1"}) {  // Я Ж Ω 春 花
      SCOPED_TRACE(::testing::Message() << font << " " << letter);
      EXPECT_GT(g().TextWidth(letter), 10);
      EXPECT_TRUE(Drawn(100, 100, letter, 1, 0, 80).Any());
    }
    const Ink a = Drawn(100, 100, "\xe6\x98\xa5", 1, 0, 80);  // 春
    const Ink b = Drawn(100, 100, "\xd0\xaf", 1, 0, 80);      // Я
    EXPECT_NE(a.right - a.left, b.right - b.left) << "two letters, two shapes";
    // A line mixing fonts is as wide as its parts, on one baseline with the Latin letters.
    const std::string latin = "Zo\xc3\xab ", other = "\xe6\x98\xa5\xe8\x8a\xb1";
    EXPECT_NEAR(g().TextWidth(latin + other), g().TextWidth(latin) + g().TextWidth(other), 1);
    const Ink plain = Drawn(100, 100, "Zo", 1, 0, 100);
    Drawn(100, 100, latin + other, 1, 0, 100);
    const Ink zo = FindInk(g(), 100, 0, 100 + static_cast<int>(g().TextWidth("Zo")), 200);
    EXPECT_EQ(zo.top, plain.top);
    EXPECT_EQ(zo.bottom, plain.bottom);
  }
}

TEST_F(TextTest, TheLineCacheKeepsRepeatedTextAndStaysBounded) {
  g().DrawText(10, 10, "SCORE 100#LIVES 3");
  const std::size_t once = g().TextCacheSize();
  EXPECT_GE(once, 1u);
  for (int frame = 0; frame < 200; ++frame) {
    g().BeginFrame(kBlack);
    g().DrawText(10, 10, "SCORE 100#LIVES 3");
  }
  EXPECT_EQ(g().TextCacheSize(), once);

  // A score that changes every frame makes a new line each time; old ones must go.
  std::size_t half = 0;
  for (int score = 0; score < 4000; ++score) {
    g().BeginFrame(kBlack);
    g().DrawText(10, 10, std::to_string(score));
    if (score == 1999) half = g().TextCacheSize();
  }
  EXPECT_LT(half, 2000u);
  EXPECT_EQ(g().TextCacheSize(), half) << "full, and no fuller";
  // What was pushed out draws again.
  EXPECT_TRUE(Drawn(10, 10, "SCORE 100").Any());
  g().FlushTextCache();
  EXPECT_EQ(g().TextCacheSize(), 0u);
  EXPECT_TRUE(Drawn(10, 10, "SCORE 100").Any());
}

TEST(TextAssetsTest, TextIsMeasuredWithoutDrawing) {
  TempDir dir;
  test::CopyFonts(dir);
  std::string error;
  auto drawn = OpenHeadless(dir.Dir(), true, error);
  ASSERT_NE(drawn, nullptr) << error;
  drawn->graphics.SetFont(drawn->graphics.FindFont("font1"));
  const double width = drawn->graphics.TextWidth("GAME OVER");
  const auto lines = drawn->graphics.TextLines("GAME OVER TRY AGAIN", 200);
  drawn.reset();
  auto p = OpenHeadless(dir.Dir(), false, error);
  ASSERT_NE(p, nullptr) << error;
  p->graphics.SetFont(p->graphics.FindFont("font1"));
  EXPECT_EQ(p->graphics.TextWidth("GAME OVER"), width);
  EXPECT_EQ(p->graphics.TextLines("GAME OVER TRY AGAIN", 200), lines);
}

// The accelerated renderer, in a window of SDL's offscreen driver (OpenGL through EGL, no
// display needed). A machine without OpenGL skips these.
class AcceleratedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two small pictures that share a texture page, side by side, and one too large for a page.
    dir.Write("red.png", Picture(8, 8).Fill(kRed).Png());
    dir.Write("green.png", Picture(8, 8).Fill(kGreen).Png());
    dir.Write("big.png", Picture(600, 40).Fill(kBlue).Png());
    dir.Write("pictures.manifest",
              "sprite spr_Red red.png\nsprite spr_Green green.png\nsprite spr_Big big.png\n");
    PlatformConfig c;
    c.window = true;
    c.audio = false;
    c.renderer = "accelerated";
    c.assetDir = dir.Dir();
    c.windowWidth = 640;
    c.windowHeight = 960;
    std::string error;
    if (!platform.Open(c, error) || platform.graphics.RendererName() == "software")
      GTEST_SKIP() << "no OpenGL here: " << error;
  }
  void TearDown() override { platform.Close(); }
  Graphics& g() { return platform.graphics; }
  SpriteId Id(const char* name) { return g().FindSprite(name); }

  TempDir dir;
  test::ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
  Platform platform;
};

TEST_F(AcceleratedTest, CopiesOfPicturesOnOnePageAreOneDraw) {
  struct Case {
    const char* other;
    int batches;
  } cases[] = {{"spr_Green", 1}, {"spr_Big", 40}};
  for (const Case& c : cases) {
    g().BeginFrame(kBlack);
    for (int i = 0; i < 20; ++i) {
      g().DrawSprite(Id("spr_Red"), 0, i * 20, 100);
      g().DrawSprite(Id(c.other), 0, i * 20, 200);
    }
    g().EndFrame();
    EXPECT_EQ(g().DrawBatches(), c.batches) << "red and " << c.other;
  }
}

TEST_F(AcceleratedTest, ATexturedShapeShowsItsPictureTheFirstTimeItIsDrawn) {
  // Green's first use is this list: where it lies on its page is learnt as it is made ready,
  // and the corners must be read from there, not from the page's corner (red's border).
  const Vertex quad[] = {{100, 100, kWhite, 1, 0, 0}, {164, 100, kWhite, 1, 1, 0},
                         {164, 164, kWhite, 1, 1, 1}, {100, 100, kWhite, 1, 0, 0},
                         {164, 164, kWhite, 1, 1, 1}, {100, 164, kWhite, 1, 0, 1}};
  g().BeginFrame(kBlack);
  g().DrawTriangleList(quad, Id("spr_Green"));
  g().EndFrame();
  EXPECT_TRUE(Near(g().ColourAt(132, 132), kGreen, 1));
}

TEST_F(AcceleratedTest, APagedPictureSmoothedAtAScaleShowsNothingOfItsNeighbour) {
  // Red lies on the page right beside green; drawn eight times its size, smoothed, every pixel
  // it covers is still red to the edge, as a picture with a texture of its own draws.
  g().BeginFrame(kBlack);
  g().DrawSprite(Id("spr_Red"), 0, 100, 100, 8, 8);
  g().DrawSprite(Id("spr_Green"), 0, 300, 100, 8, 8);
  g().EndFrame();
  for (int y = 100; y < 164; ++y)
    for (int x = 100; x < 164; ++x)
      ASSERT_TRUE(Near(g().ColourAt(x, y), kRed, 1)) << x << ", " << y;
  EXPECT_TRUE(Near(g().ColourAt(300, 100), kGreen, 1));
  EXPECT_TRUE(Near(g().ColourAt(363, 163), kGreen, 1));
  EXPECT_TRUE(Near(g().ColourAt(99, 99), kBlack, 0));
}

}  // namespace
}  // namespace nubo

namespace nubo {
namespace {

// A window of SDL's offscreen driver wider than the field's shape, drawn on the canvas: the field
// is letter-boxed into it, and a window point maps back onto the field through those bars. (The
// driver's OpenGL drawable keeps a size of its own whatever the window's, so the accelerated
// renderer's letter-box there says nothing of a real window's.)
TEST(WindowTest, WindowPointsMapOntoTheFieldThroughTheLetterBox) {
  TempDir dir;
  dir.Write("red.png", Picture(8, 8).Fill(kRed).Png());
  dir.Write("pictures.manifest", "sprite spr_Red red.png\n");
  const test::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  // 700 x 900 shows the 640 x 960 field at 15/16: 600 x 900, with bars 50 pixels wide.
  struct Point2 {
    double x, y, fieldX, fieldY;
  };
  const Point2 points[] = {
      {50, 0, 0, 0}, {650, 900, 640, 960}, {350, 450, 320, 480}, {20, 100, -32, 106.666667}};
  {
    Platform platform;
    PlatformConfig c;
    c.window = true;
    c.renderer = "software";
    c.assetDir = dir.Dir();
    c.windowWidth = 700;
    c.windowHeight = 900;
    std::string error;
    ASSERT_TRUE(platform.Open(c, error)) << error;
    EXPECT_EQ(platform.graphics.RendererName(), "software");
    EXPECT_EQ(platform.graphics.RendererReason(), "asked for the software renderer");
    ASSERT_EQ(platform.graphics.WindowWidth(), 700);
    for (const Point2& p : points) {
      const Point at = platform.graphics.WindowToView(p.x, p.y);
      EXPECT_NEAR(at.x, p.fieldX, 1e-3) << "at " << p.x << ", " << p.y;
      EXPECT_NEAR(at.y, p.fieldY, 1e-3) << "at " << p.x << ", " << p.y;
    }
  }
}

}  // namespace
}  // namespace nubo
