// The hint areas of the first game: the pulse of their opacity, their rectangles and colours,
// and where each puts its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameFixture.h"
#include "gameplay/HintArea.h"
#include "text/Messages.h"

namespace nubo {
namespace {

void MakeAll(Game& game) {
  game.world.Create<ShowBallArea>(0, 0);
  game.world.Create<ShowLeftArea>(0, 0);
  game.world.Create<ShowRightArea>(0, 0);
}

TEST(HintAreaTest, TheOpacityPulsesBetweenPoint8AndNothingByAHundredthAFrame) {
  test::HeadlessGame game;
  MakeAll(*game);
  const auto areas = game->world.All<HintArea>();
  ASSERT_EQ(areas.size(), 3u);
  for (int frame = 0; frame <= 400; ++frame) {
    // 0.8 down to 0 in 80 frames, back up in 80, and so on.
    const int phase = frame % 160;
    const double expected = (phase <= 80 ? 80 - phase : phase - 80) / 100.0;
    for (const HintArea* a : areas) ASSERT_DOUBLE_EQ(a->image_alpha, expected) << "frame " << frame;
    game.Frames(1);
  }
}

struct Pixel {
  int x, y;
  Colour colour;
};

TEST(HintAreaTest, EachAreaCoversItsZoneInItsColour) {
  // Over the black field at 0.8: 255 shows as 204, 128 as 102. No messages: nothing over them.
  test::HeadlessGame game(/*draw=*/true);
  MakeAll(*game);
  game.Frames(1);
  Graphics& gfx = game->graphics();
  const Pixel pixels[] = {
      {0, 0, {204, 0, 0}},       {639, 719, {204, 0, 0}},   {320, 480, {204, 0, 0}},
      {0, 720, {0, 102, 0}},     {319, 959, {0, 102, 0}},   {160, 800, {0, 102, 0}},
      {320, 720, {0, 204, 204}}, {639, 959, {0, 204, 204}}, {480, 800, {0, 204, 204}},
  };
  for (const Pixel& p : pixels) {
    const Colour c = gfx.ColourAt(p.x, p.y);
    EXPECT_TRUE(std::abs(c.r - p.colour.r) <= 1 && std::abs(c.g - p.colour.g) <= 1 &&
                std::abs(c.b - p.colour.b) <= 1)
        << p.x << "," << p.y << ": " << int(c.r) << " " << int(c.g) << " " << int(c.b);
  }
}

// The box of the white (the text's own) pixels inside a zone, every other pixel.
Box WhiteBox(Graphics& gfx, const Box& zone) {
  Box b{1e9, 1e9, -1e9, -1e9};
  for (int y = int(zone.top); y < int(zone.bottom); y += 2)
    for (int x = int(zone.left); x < int(zone.right); x += 2)
      if (gfx.ColourAt(x, y) == kWhite) {
        b.left = std::min<double>(b.left, x);
        b.right = std::max<double>(b.right, x + 1);
        b.top = std::min<double>(b.top, y);
        b.bottom = std::max<double>(b.bottom, y + 1);
      }
  return b;
}

int Count(Graphics& gfx, const Box& zone, Colour colour) {
  int n = 0;
  for (int y = int(zone.top); y < int(zone.bottom); y += 2)
    for (int x = int(zone.left); x < int(zone.right); x += 2) n += gfx.ColourAt(x, y) == colour;
  return n;
}

TEST(HintAreaTest, EachAreaPutsItsMessageWhereItBelongs) {
  struct Case {
    const char* what;
    Box zone;
    double centre_x;
    double middle_y;  // the text block's middle, or -1
    double bottom_y;  // the text block's bottom, or -1
    double widest;    // the wrap width, scaled
    Colour outline;
  };
  const Case cases[] = {
      {"launch area", {0, 0, 640, 720}, 320, 480, -1, 596, {129, 66, 56}},
      {"left zone", {0, 720, 320, 960}, 160, -1, 928, 200 * 0.8, kBlack},
      {"right zone", {320, 720, 640, 960}, 480, -1, 944, 200 * 0.8, kBlack},
  };
  test::HeadlessGame game(/*draw=*/true);
  GameTutorialInitMessages(*game);
  MakeAll(*game);
  game.Frames(1);
  Graphics& gfx = game->graphics();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Box w = WhiteBox(gfx, c.zone);
    ASSERT_LT(w.left, w.right) << "no text";
    EXPECT_NEAR((w.left + w.right) / 2, c.centre_x, 6);
    EXPECT_LE(w.Width(), c.widest);
    if (c.middle_y >= 0) {
      EXPECT_NEAR((w.top + w.bottom) / 2, c.middle_y, 12);
    }
    if (c.bottom_y >= 0) {
      EXPECT_LE(w.bottom, c.bottom_y);
      EXPECT_GT(w.bottom, c.bottom_y - 16) << "the last line sits on it";
    }
    EXPECT_GT(w.Height(), 40) << "at least two lines";
    EXPECT_GT(Count(gfx, c.zone, c.outline), 50) << "the outline";
  }
  // The launch area's text: two lines, an empty one, then the long line wrapped, 48 apart.
  const Box w = WhiteBox(gfx, cases[0].zone);
  gfx.SetFont(game->Font("font_Menu"));
  const double block = gfx.TextHeight(Message(game->g, 13), 48, 596);
  EXPECT_GE(block, 4 * 48);
  EXPECT_LE(w.Height(), block);
  EXPECT_GT(w.Height(), block - 48);
}

TEST(HintAreaTest, WithoutTheMessageTableTheAreasStillShow) {
  test::HeadlessGame game(/*draw=*/true);
  MakeAll(*game);
  game.Frames(1);
  Graphics& gfx = game->graphics();
  EXPECT_EQ(Count(gfx, {0, 0, 640, 960}, kWhite), 0);
  EXPECT_EQ(gfx.ColourAt(320, 480).r, 204);
}

}  // namespace
}  // namespace nubo
