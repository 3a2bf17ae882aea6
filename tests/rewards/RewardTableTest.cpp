// The daily reward's table: the odds of every tier for every draw, one draw a block, the
// pictures and the diamonds of the codes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "rewards/RewardTable.h"

namespace nubo {
namespace {

// Checks the reward lookup against a hand-kept table of cumulative bounds, then the steps built on
// it. GameSelectDailyReward takes one draw from the game's generator and must agree with
// DailyRewardCode for that draw; the code then leads to a picture name and to an amount added to
// g_TotalCoins. The lookup tests call plain functions, while the others build a headless game for
// its generator, pictures or count.
struct Row {
  int below;
  int code;
};

// The odds as the design states them: the first row whose bound exceeds the draw.
const std::vector<std::vector<Row>> kOdds = {
    {{25, 1}, {50, 13}, {100, 0}},
    {{40, 0}, {55, 2}, {70, 3}, {85, 1}, {100, 13}},
    {{25, 4}, {50, 5}, {75, 6}, {85, 0}, {100, 1}},
    {{40, 9}, {55, 7}, {70, 5}, {85, 3}, {100, 8}},
    {{30, 10}, {40, 8}, {52, 11}, {63, 6}, {74, 4}, {85, 5}, {95, 7}, {100, 12}},
};

TEST(RewardTableTest, EveryDrawOfEveryTierGivesTheCodeOfItsRow) {
  for (int tier = 0; tier < kRewardTiers; ++tier) {
    // The row only moves forward because r rises, and it starts again at 0 for each tier. The last
    // bound is 100, so r = 99 still stops inside the table. In tier 1, r = 40 is not below 40, so
    // the row steps to bound 55 and code 2.
    std::size_t row = 0;
    for (int r = 0; r < 100; ++r) {
      while (r >= kOdds[tier][row].below) ++row;
      EXPECT_EQ(DailyRewardCode(tier, r), kOdds[tier][row].code) << "tier " << tier << " r " << r;
    }
  }
}

TEST(RewardTableTest, HalfOfTierZeroAndThirtyPercentOfTierFourAreTheirBestDiamonds) {
  int hundred = 0, fiveHundred = 0;
  for (int r = 0; r < 100; ++r) {
    hundred += DailyRewardCode(0, r) == 0;
    fiveHundred += DailyRewardCode(4, r) == 10;
  }
  EXPECT_EQ(hundred, 50);
  EXPECT_EQ(fiveHundred, 30);
}

TEST(RewardTableTest, ABlockTakesOneDrawFromZeroToNinetyNineOfTheGamesGenerator) {
  test::HeadlessGame game(false, std::make_unique<test::NoScenes>());
  for (int tier = 0; tier < kRewardTiers; ++tier) {
    for (int i = 0; i < 50; ++i) {
      // A copy taken before the call replays the same draw without disturbing the game's
      // generator.
      Random twin = game->rng();
      const int code = GameSelectDailyReward(*game, tier);
      EXPECT_EQ(code, DailyRewardCode(tier, twin.Int(99)));
      EXPECT_EQ(game->rng().Next(), twin.Next()) << "exactly one draw";
    }
  }
}

TEST(RewardTableTest, EveryCodeHasAPictureOfItsOwnAmongTheGamesPictures) {
  test::HeadlessGame game(false, std::make_unique<test::NoScenes>());
  std::set<std::string> names;
  for (int code = 0; code < kRewardCodes; ++code) {
    const std::string name = GameReceiveSpriteReward(code);
    EXPECT_NE(game->graphics().FindSprite(name), kNoSprite) << code << " " << name;
    names.insert(name);
  }
  // The set drops repeated names, so its size matches only if no two codes share a picture.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kRewardCodes));
  EXPECT_STREQ(GameReceiveSpriteReward(0), "Slot_Center_100");
  EXPECT_STREQ(GameReceiveSpriteReward(10), "Slot_Center_500");
  EXPECT_STREQ(GameReceiveSpriteReward(kRewardCodes), "");
  EXPECT_STREQ(GameReceiveSpriteReward(-1), "");
}

TEST(RewardTableTest, OnlyTheDiamondCodesAddToTheDiamondCount) {
  test::HeadlessGame game(false, std::make_unique<test::NoScenes>());
  for (int code = 0; code < kRewardCodes; ++code) {
    const int expected = code == 0 ? 100 : code == 9 ? 200 : code == 10 ? 500 : 0;
    const long long before = game->g.g_TotalCoins;
    GameAddDailyReward(*game, code);
    EXPECT_EQ(game->g.g_TotalCoins - before, expected) << "code " << code;
  }
}

}  // namespace
}  // namespace nubo
