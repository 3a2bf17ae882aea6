#include "frontend/SaveNotice.h"

#include <algorithm>

#include "core/Game.h"
#include "persistence/SaveFile.h"
#include "text/Messages.h"
#include "text/TextStyle.h"

namespace nubo {
namespace {

constexpr double kBandHeight = 76;  // base units, at the foot of the visible area, below the
                                    // high-score screen's last line
constexpr double kLineGap = 22;
constexpr double kTextScale = 0.5;
constexpr double kMargin = 16;
constexpr Colour kTextOutline{251, 71, 0};

}  // namespace

void SaveNotice::Create() {
  depth = kDepth;
}

void SaveNotice::DrawGui() {
  Graphics& gfx = game->graphics();
  const Globals& g = this->g();
  const double rx = g.g_GameRatioX, ry = g.g_GameRatioY;
  const double w = gfx.GuiWidth(), h = gfx.GuiHeight();
  const double top = h - kBandHeight * ry;
  gfx.DrawRect(0, top, w, h, kBlack, 0.7);

  TextStyle style{"font0", HAlign::Centre, VAlign::Middle, kWhite, kTextOutline, 2, 4};
  const std::string lines[] = {Message(g, noFolder ? kMessageNoSaveFolder : kMessageSaveFailedIn),
                               where, Message(g, kMessageSavedLater)};
  const double room = w - 2 * kMargin * rx;
  for (int i = 0; i < 3; ++i) {
    // A long path is narrowed to the width of the screen rather than cut: it is the one thing
    // the player needs whole.
    const double width = TextWidth(*game, lines[i], style) * kTextScale * rx;
    style.xscale = kTextScale * rx * (width > room && width > 0 ? room / width : 1);
    style.yscale = kTextScale * ry;
    DrawText(*game, w / 2, top + (kBandHeight / 2 + (i - 1) * kLineGap) * ry, lines[i], style);
  }
}

bool ShowSaveTrouble(Game& game) {
  const std::optional<SaveTrouble> trouble = TakeSaveTrouble(game);
  if (!trouble) return false;
  // One band a screen: a second trouble replaces the first one's words.
  SaveNotice* notice = game.world.Find<SaveNotice>();
  if (!notice) notice = game.world.Create<SaveNotice>(0, 0);
  notice->noFolder = trouble->noFolder;
  notice->where = trouble->where;
  game.TraceEvent("save_notice", {{"no_folder", trouble->noFolder ? 1 : 0}});
  return true;
}

}  // namespace nubo
