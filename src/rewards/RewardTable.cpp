/*
 * Draws reward codes and turns each into a picture, an amount of diamonds and a stored balance. A
 * tier picks a row of odds, a random number from the game's generator picks the code within it,
 * and that code is then the key for the picture and the grant. Nothing is kept here between calls:
 * the balance lives in the game's globals.
 */
#include "rewards/RewardTable.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/Game.h"
#include "persistence/SaveFile.h"

namespace nubo {
namespace {

// Bounds are cumulative and must rise along a tier, so a row's share is its bound less the
// previous one. In tier 0, r = 30 fails 25 but is below 50 and gives code 13, a share of 25 in
// 100.
struct Odds {
  int below;  // r below this gives the code
  int code;
};

constexpr std::array kTier0{Odds{25, 1}, Odds{50, 13}, Odds{100, 0}};
constexpr std::array kTier1{Odds{40, 0}, Odds{55, 2}, Odds{70, 3}, Odds{85, 1}, Odds{100, 13}};
constexpr std::array kTier2{Odds{25, 4}, Odds{50, 5}, Odds{75, 6}, Odds{85, 0}, Odds{100, 1}};
constexpr std::array kTier3{Odds{40, 9}, Odds{55, 7}, Odds{70, 5}, Odds{85, 3}, Odds{100, 8}};
constexpr std::array kTier4{Odds{30, 10}, Odds{40, 8}, Odds{52, 11}, Odds{63, 6},
                            Odds{74, 4},  Odds{85, 5}, Odds{95, 7},  Odds{100, 12}};

std::span<const Odds> TierOdds(int tier) {
  switch (std::clamp(tier, 0, kRewardTiers - 1)) {
    case 0:
      return kTier0;
    case 1:
      return kTier1;
    case 2:
      return kTier2;
    case 3:
      return kTier3;
    default:
      return kTier4;
  }
}

// Indexed by reward code, so the order is part of the table's meaning.
constexpr std::array<const char*, kRewardCodes> kPictures{
    "Slot_Center_100",         "ExtraItemAmmo",    "ExtraItemTime",        "ExtraItemShield",
    "ExtraItemMagneticBullet", "ExtraItemMissile", "ExtraItemTimeFreezed", "Slot_Center_Enjoy",
    "ExtraItemSuperBullet",    "Slot_Center_200",  "Slot_Center_500",      "ExtraItem2xGems",
    "ExtraItemInvincible",     "ExtraItemSpeed",
};

}  // namespace

int DailyRewardCode(int tier, int r) {
  const std::span<const Odds> odds = TierOdds(tier);
  r = std::clamp(r, 0, 99);
  for (const Odds& o : odds)
    if (r < o.below) return o.code;
  // Reached only if a tier's last bound were below 100, as r is at most 99.
  return odds.back().code;
}

int GameSelectDailyReward(Game& game, int tier) {
  return DailyRewardCode(tier, game.rng().Int(99));
}

const char* GameReceiveSpriteReward(int code) {
  return code >= 0 && code < kRewardCodes ? kPictures[static_cast<std::size_t>(code)] : "";
}

int DailyRewardDiamonds(int code) {
  switch (code) {
    case 0:
      return 100;
    case 9:
      return 200;
    case 10:
      return 500;
    default:
      return 0;
  }
}

void GameAddDailyReward(Game& game, int code) {
  game.g.g_TotalCoins += DailyRewardDiamonds(code);
  game.TraceEvent("daily_reward", {{"code", code}, {"coins", game.g.g_TotalCoins}});
  SaveOptions(game);
  SaveMoney(game);
}

}  // namespace nubo
