// Outlined text and the field reader of the pattern texts.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "text/TextOutline.h"

namespace nubo {
namespace {

// Tests two independent helpers: string_extract, which picks a field by its index from 0, and the
// outlined text drawers, judged by pixels read back from a frame. A field index past the end gives
// an empty string, as does an empty field, and a separator of two characters is matched whole. The
// drawing tests need a game with drawing on, and a font and a frame begun before the text.
TEST(StringExtract, ReadsCommaTerminatedFields) {
  struct Case {
    const char* s;
    const char* sep;
    int i;
    const char* want;
  } cases[] = {
      {"0,10,1,", ",", 0, "0"}, {"0,10,1,", ",", 1, "10"}, {"0,10,1,", ",", 2, "1"},
      {"0,10,1,", ",", 3, ""},  {"0,10,1,", ",", 9, ""},   {"a::bb::", "::", 1, "bb"},
      {"", ",", 0, ""},         {",,", ",", 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(string_extract(c.s, c.sep, c.i), c.want) << c.s << " #" << c.i;
}

TEST(TextOutline, CopiesLieOnTheDiagonalsAndTheTopTextInTheInnerColour) {
  test::HeadlessGame game(true, std::make_unique<test::NoScenes>());
  Graphics& gfx = game->graphics();
  gfx.SetFont(game->Font("font_Main"));
  gfx.SetHAlign(HAlign::Centre);
  gfx.SetVAlign(VAlign::Middle);
  gfx.BeginFrame(kBlack);
  // A big radius pulls the two copies clear of the text: red up-right, and down-left.
  draw_text_outline(gfx, 320, 480, "I", 40, Colour{0, 255, 0}, Colour{255, 0, 0}, 2);
  EXPECT_EQ(gfx.GetColour(), (Colour{0, 255, 0})) << "the colour is left at the inner colour";
  // The inner green and the black ground both have no red, so a red pixel can only come from an
  // outline copy.
  auto reddish = [&](int x, int y) { return gfx.ColourAt(x, y).r > 128; };
  EXPECT_TRUE(gfx.ColourAt(320, 480).g > 128);
  // A radius of 40 along a diagonal is 40 / √2, about 28 each way.
  EXPECT_TRUE(reddish(320 + 28, 480 - 28));
  EXPECT_TRUE(reddish(320 - 28, 480 + 28));
  EXPECT_FALSE(reddish(320 - 28, 480 - 28)) << "two copies only";
}

TEST(TextOutline, TheTransparentVariantRestoresTheOpacity) {
  test::HeadlessGame game(true, std::make_unique<test::NoScenes>());
  Graphics& gfx = game->graphics();
  gfx.SetFont(game->Font("font_Main"));
  // 0.7 differs from both full opacity and the 0 passed below, so neither can be mistaken for the
  // restored value.
  gfx.SetAlpha(0.7);
  gfx.BeginFrame(kBlack);
  draw_text_outline_a(gfx, 100, 100, "Nubo", 2, kWhite, kBlack, 2, 0);
  EXPECT_DOUBLE_EQ(gfx.GetAlpha(), 0.7);
  for (int x = 90; x < 200; x += 7)
    EXPECT_EQ(gfx.ColourAt(x, 110), kBlack) << "opacity 0 shows nothing";
}

}  // namespace
}  // namespace nubo
