#include "frontend/HighScore.h"

#include <algorithm>
#include <string>

#include "audio/Sfx.h"
#include "core/FadeOut.h"
#include "core/Game.h"
#include "frontend/SaveNotice.h"
#include "persistence/Leaderboards.h"
#include "persistence/SaveFile.h"
#include "platform/Services.h"
#include "platform/Utf8.h"
#include "text/TextPanel.h"
#include "text/TextStyle.h"

namespace nubo {
namespace {

constexpr const char* kNoName = "ZKW";
constexpr int kReturnSeconds = 20;
constexpr int kRowWait = 12;  // frames between one row starting to fade in and the next
constexpr double kRowFade = 0.02;
constexpr double kRowTop = 100, kRowGap = 64, kSideMargin = 32;
constexpr double kLatestY = 836;
constexpr double kNameScoreGap = 24;
constexpr double kRadius = 2;
constexpr int kCopies = 2;
// The panels the table stands on: a banner hanging from the top edge under the title, one panel
// for the rows and one for the latest score, so no line lies on the bright clouds. The rows'
// panel takes the view's whole width and reaches from the banner's foot to well below the last
// row, so every line keeps clear of its rim and corner puffs, as the question box keeps its own.
constexpr double kBannerBottom = 66, kBannerHalfWidth = 190;
constexpr double kPanelSide = kSideMargin;            // beyond the names' left, the scores' right
constexpr double kPanelAbove = 34, kPanelBelow = 72;  // from the first row's top, the last's
constexpr double kLatestHalfWidth = 250, kLatestHalfHeight = 56;
// The band behind the row just entered: within the panel's ground, short of the next rows.
constexpr double kBandInset = 8, kBandAbove = 8, kBandHeight = 56;

constexpr TextStyle kCentred{"font1", HAlign::Centre, VAlign::Middle, kWhite,
                             kBlack,  kRadius,        kCopies};

bool Italian(const Globals& g) {
  return g.g_LanguageSelected == 1;
}

}  // namespace

std::string HighScoreName(bool confirmed, const std::string& text) {
  return confirmed && !text.empty() ? text : kNoName;
}

Box HighScoreRowsPanel(double view_width) {
  return {kSideMargin - kPanelSide, kRowTop - kPanelAbove, view_width - kSideMargin + kPanelSide,
          kRowTop + kRowGap * (HighScoreRanking::kPlaces - 1) + kPanelBelow};
}

Box HighScoreEnteredBand(double view_width, int place) {
  const Box ground = TextPanelGround(HighScoreRowsPanel(view_width));
  const double top = kRowTop + kRowGap * (place - 1) - kBandAbove;
  return {ground.left + kBandInset, top, ground.right - kBandInset, top + kBandHeight};
}

void HighScore::Create() {
  Globals& g = this->g();
  if (game->system().IsPhone() && g.g_HighScoreShowInsert != 0) GamePostFinishedGame(*game);
  if (g.g_HighScoreShowInsert == 2) {
    // A score that earns no place skips the screen: straight to the menu, no fade.
    status = 0;
    game->GotoScene(SCENE_MainMenu);
    return;
  }
  status = 2;
  if (g.g_HighScoreShowInsert == 1) {
    msg = game->services().dialog.Open(Italian(g) ? "Immetti il tuo nome." : "Enter your name.",
                                       g.g_DefaultHSName);
    status = 0;
  }
  one_time = 0;
  ShowSaveTrouble(*game);
  // Row 9 shows first and row 0, the best, last.
  for (int r = 0; r < HighScoreRanking::kPlaces; ++r)
    alpha[static_cast<std::size_t>(r)] = {0, kRowWait * (HighScoreRanking::kPlaces - r)};
}

void HighScore::Async(const AsyncEvent& e) {
  if (e.type != AsyncEvent::Type::DialogAnswer || msg == 0 || e.request != msg) return;
  msg = 0;
  g().g_InputName = HighScoreName(e.confirmed, e.text);
  status = 1;
}

int EnterHighScore(Game& game, const std::string& name) {
  Globals& g = game.g;
  g.g_InputName = Utf8Prefix(name, HighScore::kNameLength);
  HighScoreRanking& ranking = HighScoreRanking::Of(game);
  ranking.Add(g.g_InputName, g.g_LatestScore);
  g.g_DefaultHSName = g.g_InputName;
  SaveOptions(game);
  g.g_HighScoreShowInsert = 0;
  for (int i = 0; i < HighScoreRanking::kPlaces; ++i)
    g.g_HighScoreTable[static_cast<std::size_t>(i)] = {ranking.Name(i + 1),
                                                       std::to_string(ranking.Score(i + 1))};
  // The save may bring in rows that another game on the same save folder entered meanwhile, so
  // the place is looked for in the table as saved.
  SaveHighScore(game);
  int place = 0;
  const std::string score = std::to_string(g.g_LatestScore);
  // A new entry stands above older ones with its score, so the first match is the new one.
  for (std::size_t i = 0; i < g.g_HighScoreTable.size() && place == 0; ++i)
    if (g.g_HighScoreTable[i].name == g.g_InputName && g.g_HighScoreTable[i].score == score)
      place = static_cast<int>(i) + 1;
  game.TraceEvent("name_entered",
                  {{"name", g.g_InputName}, {"score", g.g_LatestScore}, {"place", place}});
  return place;
}

void HighScore::EnterName() {
  entered = EnterHighScore(*game, g().g_InputName);
  status = 2;
  // The table just entered is the one thing the player must hear was not kept.
  ShowSaveTrouble(*game);
}

void HighScore::Step() {
  Globals& g = this->g();
  if (status == 1) {
    EnterName();
  } else if (status == 2) {
    SetTimer(0, kReturnSeconds * game->FrameRate());
    status = 0;
  }
  if (one_time == 0 && g.g_HighScoreShowInsert == 0 && game->input().AnyPointerPressed()) {
    PlaySfx(*game, "snd_MenuOk");
    RequestSceneChange(*game, SCENE_MainMenu);
    one_time = 1;
  }
}

void HighScore::Timer(int) {
  if (!game->world.Exists<FadeOut>()) RequestSceneChange(*game, SCENE_MainMenu);
}

void HighScore::SceneEnd() {
  // A name entry still open has no one left to answer to.
  TextDialog& dialog = game->services().dialog;
  if (msg != 0 && dialog.OpenRequest() == msg) dialog.Close();
  GamePostAScoreLater(*game);
}

void HighScore::ProgramEnd() {
  TextDialog& dialog = game->services().dialog;
  if (msg != 0 && dialog.OpenRequest() == msg) {
    // Closing the program is no refusal: the score goes in under the name the box holds, the
    // proposed one unless the player has typed another, just as if OK had been pressed.
    AsyncEvent ok;
    ok.type = AsyncEvent::Type::DialogAnswer;
    ok.request = msg;
    ok.confirmed = true;
    ok.text = dialog.Text();
    dialog.Close();
    Async(ok);
  }
  if (status == 1) EnterName();
}

void HighScore::Draw() {
  const Globals& g = this->g();
  if (g.g_HighScoreShowInsert == 2) return;  // leaving at once: nothing to show
  const double cx = game->graphics().ViewWidth() / 2.0;
  if (g.g_HighScoreShowInsert == 1) {
    DrawText(*game, cx, 90, Italian(g) ? "Il tuo punteggio è" : "Your Score is", kCentred);
    DrawText(*game, cx, 180, std::to_string(g.g_LatestScore), kCentred);
    return;
  }
  DrawTable();
}

void HighScore::DrawTable() {
  const Globals& g = this->g();
  Graphics& gfx = game->graphics();
  const double w = gfx.ViewWidth();
  TextStyle title = kCentred;
  title.valign = VAlign::Top;
  // The banner reaches above the screen, so only its lower, rounded edge shows.
  DrawTextPanel(*game, w / 2 - kBannerHalfWidth, -kBannerBottom, w / 2 + kBannerHalfWidth,
                kBannerBottom);
  DrawText(*game, w / 2, 9, "High Scores", title);
  const Box panel = HighScoreRowsPanel(w);
  DrawTextPanel(*game, panel.left, panel.top, panel.right, panel.bottom);
  // The row just entered stands on a band of its own, fading in with its text.
  if (entered > 0)
    DrawNineSlices(*game, game->Sprite("spr_HighScoreEntered"), HighScoreEnteredBand(w, entered),
                   alpha[static_cast<std::size_t>(entered - 1)].opacity);

  TextStyle score = kCentred, name = kCentred;
  score.halign = HAlign::Right;
  name.halign = HAlign::Left;
  score.valign = name.valign = VAlign::Top;
  for (int i = 0; i < HighScoreRanking::kPlaces; ++i) {
    const double row_y = kRowTop + kRowGap * i;
    const HighScoreRow& row = g.g_HighScoreTable[static_cast<std::size_t>(i)];
    score.alpha = name.alpha = alpha[static_cast<std::size_t>(i)].opacity;
    DrawText(*game, w - kSideMargin, row_y, row.score, score);
    // Sixteen wide letters would run into the score and off the screen: a name too long for
    // the room left of its score is narrowed to fit.
    const double room = w - 2 * kSideMargin - TextWidth(*game, row.score, score) - kNameScoreGap;
    const double width = TextWidth(*game, row.name, name);
    name.xscale = width > room && room > 0 ? room / width : 1;
    DrawText(*game, kSideMargin, row_y, row.name, name);
  }
  // The fade runs with the drawing, so it starts when the table is first shown.
  for (RowFade& row : alpha) {
    if (row.wait > 0)
      --row.wait;
    else if (row.opacity < 1)
      row.opacity = std::min(1.0, row.opacity + kRowFade);
  }

  const std::string latest =
      std::string(Italian(g) ? "L'ultimo punteggio e'#" : "The latest score is#") +
      std::to_string(g.g_LatestScore);
  DrawTextPanel(*game, w / 2 - kLatestHalfWidth, kLatestY - kLatestHalfHeight,
                w / 2 + kLatestHalfWidth, kLatestY + kLatestHalfHeight);
  DrawText(*game, w / 2, kLatestY, latest, kCentred);
}

}  // namespace nubo
