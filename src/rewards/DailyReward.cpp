#include "rewards/DailyReward.h"

#include <string>

#include "core/Game.h"
#include "persistence/SaveFile.h"
#include "platform/System.h"
#include "rewards/DailyRewardBlock1.h"
#include "rewards/DailyRewardBlock2.h"
#include "rewards/DailyRewardBlock3.h"
#include "rewards/RatingQuestion.h"
#include "rewards/RewardTable.h"
#include "text/Messages.h"
#include "text/TextStyle.h"

namespace nubo {
namespace {

constexpr int kTitleMessage = 50;  // "Daily Reward"
constexpr int kDayMessage = 51;    // "Day ", followed by the day number
constexpr int kLastTier = kRewardTiers - 1;
constexpr double kVeil = 0.55;  // the opacity of the black over the menu behind the panel
constexpr TextStyle kLabelStyle{
    "font_Selection", HAlign::Centre, VAlign::Middle, {255, 216, 0}, {251, 71, 0}, 4, 4};

// Whether the player is asked to rate the game after a reward: never on Windows and the
// desktops that follow it, nor in the macOS build sold on Steam, and never once rated.
bool AsksForRating(Game& game, int rewday) {
  const System& sys = game.system();
  if (rewday <= 0 || game.g.g_GameRated != 0 || sys.IsWindowsLike()) return false;
  return !(sys.Os() == OsKind::MacOS && sys.Config() == "Steam");
}

template <class Block>
void MakeBlock(Game& game, double x, double y, int code, SpriteId picture) {
  auto* b = game.world.Create<Block>(x, y);
  b->blocco = code;
  b->spr = picture;
}

}  // namespace

bool DailyRewardOpen(const Game& game) {
  return game.world.Exists<DailyReward>();
}

void DailyReward::Create() {
  depth = kDepth;
  SetSprite(game->Sprite("spr_DailyRewardPanel"));
  image_speed = 0;
  image_xscale = g().g_GameRatioX;
  image_yscale = g().g_GameRatioY;
  const Graphics& gfx = game->graphics();
  x = gfx.ViewWidth() / 2.0;
  y = gfx.ViewHeight() / 2.0;
  rewday = 0;

  int diff = 0;
  const int tier = DecideTier(diff);
  if (tier < 0) {
    game->TraceEvent("daily_reward", {{"diff", diff}});
    Destroy();
    return;
  }
  rewday = tier;
  // Each block draws on its own: two or three may hold the same reward.
  blocco1 = GameSelectDailyReward(*game, rewday);
  blocco2 = GameSelectDailyReward(*game, rewday);
  blocco3 = GameSelectDailyReward(*game, rewday);
  spr1 = game->Sprite(GameReceiveSpriteReward(blocco1));
  spr2 = game->Sprite(GameReceiveSpriteReward(blocco2));
  spr3 = game->Sprite(GameReceiveSpriteReward(blocco3));
  game->TraceEvent("daily_reward",
                   {{"diff", diff},
                    {"tier", rewday},
                    {"codes", std::to_string(blocco1) + "," + std::to_string(blocco2) + "," +
                                  std::to_string(blocco3)}});
  PlaceBlocks();
}

// Days are compared by their day of the year alone: a change of year (or a clock set back)
// counts as a break in the streak, and the same day a year later as today.
int DailyReward::DecideTier(int& diff) {
  Globals& g = this->g();
  const double now = game->system().Now();
  const int d1 = System::DayOfYear(now);
  const int d2 = System::DayOfYear(g.g_LastDate);
  diff = d1 - d2;
  if (diff < 0) diff = d2;
  if (diff == 0) return -1;

  int tier = 0;
  if (diff == 1) {
    tier = g.g_RewardDay;
    if (++g.g_RewardDay > kLastTier) g.g_RewardDay = 1;
  } else {
    g.g_RewardDay = 1;
  }
  g.g_LastDate = now;
  SaveOptions(*game);
  return tier;
}

void DailyReward::PlaceBlocks() {
  MakeBlock<DailyRewardBlock1>(*game, x - kBlockSpacing, y, blocco1, spr1);
  MakeBlock<DailyRewardBlock2>(*game, x, y, blocco2, spr2);
  MakeBlock<DailyRewardBlock3>(*game, x + kBlockSpacing, y, blocco3, spr3);
}

void DailyReward::Draw() {
  // The menu dims behind the panel, as it does behind a message box, so the logo's foot under
  // the panel's top edge reads as behind it.
  game->graphics().DrawRect(0, 0, 4096, 4096, kBlack, kVeil);
  DrawSelf();
  const Globals& g = this->g();
  TextStyle style = kLabelStyle;
  style.xscale = g.g_GameRatioX;
  style.yscale = g.g_GameRatioY;
  const double offset = kLabelOffset * g.g_GameRatioY;
  DrawText(*game, x, y - offset, Message(g, kTitleMessage), style);
  DrawText(*game, x, y + offset, Message(g, kDayMessage) + std::to_string(rewday + 1), style);
}

void DailyReward::Destroyed() {
  game->world.DestroyAll<DailyRewardBlock>();
  Globals& g = this->g();
  g.g_KeyIndex = 0;
  if (!AsksForRating(*game, rewday)) return;
  // The menu's watcher asks and hears the answer; one placed by the layout will do.
  auto* watcher = game->world.Find<RatingQuestion>();
  if (!watcher) watcher = game->world.Create<RatingQuestion>(0, 0);
  watcher->Ask();
}

}  // namespace nubo
