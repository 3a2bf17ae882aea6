// The game's own panels as drawn, read back from the field: every line on them keeps room to
// their rims, the row just entered on the high-score table stands on a band inside its panel,
// and the name is typed into a well set into the question box. Each screen is drawn on black,
// so what a test changes is all that changes on the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "frontend/GameCredits.h"
#include "frontend/HighScore.h"
#include "frontend/TutoItem.h"
#include "text/TextPanel.h"

namespace nubo {
namespace {

// The room a line keeps to the rim of its panel, as the question box keeps its own.
constexpr double kRoom = 16;

int Luma(Colour c) {
  return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

// The high-score table shown from the menu, every row faded in, and the field read back.
class TableOnBlack {
 public:
  TableOnBlack() : game(true) {
    test::OpenOnBlack(game, SCENE_HighScore);
    screen = game->world.Find<HighScore>();
    for (HighScore::RowFade& row : screen->alpha) row = {1, 0};
  }
  test::FieldPicture Drawn() {
    game.Frames(1);
    return test::FieldPicture(game->graphics());
  }
  // What the text of the rows `rows` draws: the box around the pixels that go with it.
  Box TextOf(const std::vector<int>& rows) {
    const test::FieldPicture shown = Drawn();
    auto& table = game->g.g_HighScoreTable;
    const auto kept = table;
    for (int row : rows) table[row] = {"", ""};
    const test::FieldPicture without = Drawn();
    table = kept;
    const auto box = test::ChangedBox(shown, without);
    EXPECT_TRUE(box.has_value());
    return box.value_or(Box{});
  }
  Box Ground() { return TextPanelGround(HighScoreRowsPanel(game->graphics().ViewWidth())); }

  test::WholeGame game;
  HighScore* screen = nullptr;
};

// The widest letters, sixteen of them (a name too long for its room is narrowed), letters that
// reach above and below the line, other scripts, and scores of every length up to sixteen.
void FillWithHardRows(Globals& g) {
  std::string cjk;  // 春花 eight times
  for (int i = 0; i < 8; ++i) cjk += "\xe6\x98\xa5\xe8\x8a\xb1";
  const std::vector<std::string> names = {
      "WWWWWWWWWWWWWWWW",
      "\xc3\x89\xc3\x85\xc3\x96\xc3\x87\xc3\x91gjpqy",  // ÉÅÖÇÑgjpqy
      cjk,
      "\xd0\x96\xd0\xb0\xd0\xbd\xd0\xbd\xd0\xb0 \xd0\xae\xd1\x8f",  // Жанна Юя
      "\xc5\x81ucja",                                               // Łucja
  };
  const std::vector<std::string> scores = {"9999999999999999", "0050000", "185675", "0", "1"};
  for (int i = 0; i < HighScoreRanking::kPlaces; ++i)
    g.g_HighScoreTable[i] = {names[static_cast<std::size_t>(i) % names.size()],
                             scores[static_cast<std::size_t>(i) % scores.size()]};
}

TEST(PanelDrawingTest, NoRowOfTheHighScoreTableReachesItsPanelsRim) {
  TableOnBlack table;
  FillWithHardRows(table.game->g);
  std::vector<int> every;
  for (int i = 0; i < HighScoreRanking::kPlaces; ++i) every.push_back(i);
  EXPECT_TRUE(test::Inside(table.TextOf(every), table.Ground(), kRoom));
  // The first row lies under the panel's top corners and their cloud puffs, the last above its
  // lower ones.
  for (int row : {0, HighScoreRanking::kPlaces - 1}) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(test::Inside(table.TextOf({row}), table.Ground(), kRoom));
  }
}

TEST(PanelDrawingTest, TheRowJustEnteredStandsOnABandInsideThePanelAndOffTheRowsBesideIt) {
  for (int place : {1, 5, HighScoreRanking::kPlaces}) {
    SCOPED_TRACE(place);
    TableOnBlack table;
    FillWithHardRows(table.game->g);
    table.screen->entered = 0;
    const test::FieldPicture plain = table.Drawn();
    table.screen->entered = place;
    const test::FieldPicture marked = table.Drawn();
    const auto band = test::ChangedBox(plain, marked);
    ASSERT_TRUE(band.has_value());
    EXPECT_TRUE(test::Inside(*band, table.Ground(), 4)) << "clear of the rim and its corners";
    EXPECT_TRUE(test::Inside(table.TextOf({place - 1}), *band, 4)) << "round its own row";
    for (int beside : {place - 2, place}) {
      if (beside < 0 || beside >= HighScoreRanking::kPlaces) continue;
      EXPECT_FALSE(band->Overlaps(table.TextOf({beside}))) << "on row " << beside + 1;
    }
    // A clear colour of its own beside the text, brighter than the panel's ground; no grey
    // veil over it.
    const int x = static_cast<int>(band->left) + 6;
    const int y = static_cast<int>((band->top + band->bottom) / 2);
    const Colour c = marked.At(x, y);
    EXPECT_GT(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 80);
    EXPECT_GT(Luma(c), Luma(plain.At(x, y)) + 30);
  }
}

TEST(PanelDrawingTest, TheNameIsTypedIntoAWellSetIntoTheQuestionBox) {
  test::WholeGame game(true);
  test::OpenScene(game, SCENE_HighScore);
  game->g.g_HighScoreShowInsert = 1;
  game->g.g_LatestScore = 55000;
  game->GotoScene(SCENE_HighScore);
  game.Frames(30);
  TextDialog& dialog = game->services().dialog;
  ASSERT_TRUE(dialog.IsOpen());
  Graphics& gfx = game->graphics();
  const TextDialog::Layout l = dialog.LayoutFor(gfx.GuiWidth(), gfx.GuiHeight());
  const double kx = double(gfx.ViewWidth()) / gfx.GuiWidth();
  const double ky = double(gfx.ViewHeight()) / gfx.GuiHeight();
  const int left = static_cast<int>((l.cx - l.fieldHalfW) * kx);
  const int top = static_cast<int>((l.fieldY - l.fieldHalfH) * ky);
  const int bottom = static_cast<int>((l.fieldY + l.fieldHalfH) * ky);
  const int middle = static_cast<int>(l.fieldY * ky);
  const test::FieldPicture shown(gfx);
  // The proposed name stands in the middle; left of it the well shows plain.
  const Colour box = shown.At(left - 8, middle), well = shown.At(left + 24, middle);
  EXPECT_LT(Luma(well) + 8, Luma(box)) << "a shade darker than the box's ground";
  EXPECT_GT(Luma(well), Luma(box) / 3) << "and still of its family";
  // Its corners are round: the box shows there, where a rectangle's frame would stand.
  const Colour corner = shown.At(left + 1, top + 1), beside = shown.At(left - 2, top + 1);
  EXPECT_LE(std::abs(Luma(corner) - Luma(beside)), 12);
  // Its upper rim casts a shadow line inside it; its lower edge catches the light.
  EXPECT_LT(Luma(shown.At(left + 40, top + 5)), Luma(well));
  EXPECT_GT(Luma(shown.At(left + 40, bottom - 1)), Luma(well));
}

TEST(PanelDrawingTest, EachBonusTextKeepsAsMuchRoomToItsPanelsRightAsTheBonusToItsLeft) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    test::WholeGame game(true);
    test::OpenOnBlack(game, SCENE_Info);
    game->g.g_LanguageSelected = language;
    Graphics& gfx = game->graphics();
    // A picture of a bonus's size that explains nothing: with it, an item draws no text.
    const SpriteInfo& bonus = gfx.Sprite(game->Sprite("spr_BonusCapture"));
    SpriteInfo none = bonus;
    none.name = "test_NoBonus";
    const SpriteId blank = gfx.DefineSprite(none);
    for (TutoItem* item : game->world.All<TutoItem>()) {
      const SpriteId picture = item->sprite_index;
      SCOPED_TRACE(gfx.Sprite(picture).name);
      game.Frames(1);
      const test::FieldPicture shown(gfx);
      item->sprite_index = blank;
      game.Frames(1);
      const test::FieldPicture without(gfx);
      item->sprite_index = picture;
      // Left of the item's middle the bonus changed, right of it the text.
      const auto changed = [&](bool right) {
        return test::PixelsBox(shown, [&](int x, int y) {
          const Colour p = shown.At(x, y), q = without.At(x, y);
          return (x > item->x) == right && (p.r != q.r || p.g != q.g || p.b != q.b);
        });
      };
      const auto drawn = changed(false), text = changed(true);
      ASSERT_TRUE(drawn.has_value() && text.has_value());
      const Box panel = item->Panel();
      EXPECT_GE(panel.right - text->right, drawn->left - panel.left);
      EXPECT_TRUE(test::Inside(*text, TextPanelGround(panel), 4)) << "no line beyond the panel";
    }
  }
}

TEST(PanelDrawingTest, TheStudiosNameStandsInsideTheCreditsPanelWithRoomToItsRim) {
  test::WholeGame game(true);
  test::OpenOnBlack(game, SCENE_Credits);
  Graphics& gfx = game->graphics();
  const test::FieldPicture shown(gfx);
  const Box panel = GameCreditsPanel(gfx.ViewWidth());
  // The title above the panel and the studio's name are the screen's only yellow letters.
  const auto studio = test::PixelsBox(shown, [&](int x, int y) {
    const Colour c = shown.At(x, y);
    return panel.Contains(x, y) && c.r == 255 && c.g == 216 && c.b == 0;
  });
  ASSERT_TRUE(studio.has_value()) << "the studio's name on its panel";
  EXPECT_TRUE(test::Inside(*studio, TextPanelGround(panel), kRoom));
}

}  // namespace
}  // namespace nubo
