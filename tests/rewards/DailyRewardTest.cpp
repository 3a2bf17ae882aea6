// The daily reward panel: whether a reward is due, the tier ladder, the turning and flashing of
// the chosen block, the grant and its save, and the rating question that may follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TraceLog.h"
#include "WholeGame.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveFixture.h"
#include "platform/IniFile.h"
#include "platform/System.h"
#include "rewards/DailyReward.h"
#include "rewards/DailyRewardBlock1.h"
#include "rewards/DailyRewardBlock2.h"
#include "rewards/DailyRewardBlock3.h"
#include "rewards/RatingQuestion.h"
#include "rewards/StorePage.h"
#include "text/MessageBox.h"
#include "text/Messages.h"

namespace nubo {
namespace {

// Midday keeps half a day clear on both sides, so adding 0.1 or 0.3 stays on the same date and
// adding 1 gives the next noon.
double Noon(int year, int month, int day) {
  return System::MakeDateTime(year, month, day, 12);
}

// Blocks 200 apart on the middle line of a 640 x 960 field.
constexpr double kBlockY = 480;
constexpr double kBlockX[] = {120, 320, 520};

// From the touch: 10 frames turning away, 10 turning back, 108 flashing, the frame of the
// grant, 30 to the closing.
constexpr int kTurnFrames = 10;
// Twelve changes of visibility, 9 frames apart.
constexpr int kFlashFrames = 108;
constexpr int kCloseFrames = 30;
// 10 + 10 + 108 + 1 + 30 = 159 frames, the frame of the touch included.
constexpr int kTouchToClose = 2 * kTurnFrames + kFlashFrames + 1 + kCloseFrames;

class DailyRewardTest : public ::testing::Test {
 protected:
  DailyRewardTest() : game(false, std::make_unique<test::NoScenes>()) {
    GameTutorialInitMessages(*game);
  }
  // Entering the menu on `now` after a last decision on `last`: the panel, or null when it
  // went at once.
  DailyReward* Enter(double now, double last) {
    game->g.g_LastDate = last;
    return Enter(now);
  }
  // Leaves g_LastDate as the last panel set it, so calls in a row follow on from one another. The
  // world is asked for the panel afterwards because one with no reward due removes itself while
  // being created, and a pointer to it would be of no use.
  DailyReward* Enter(double now) {
    game.platform.system.SetNow(now);
    game->world.Create<DailyReward>(0, 0);
    return game->world.Find<DailyReward>();
  }
  void Touch(int block) { game.Frames(1, {test::PointerDown(kBlockX[block], kBlockY)}); }
  // Touches a block and waits until the panel has closed.
  void Choose(int block) {
    Touch(block);
    // The touch used the first of the 159 frames, so 158 remain.
    game.Frames(kTouchToClose - 1);
  }
  // The blocks are three kinds of their own, one instance each, so the number picks the kind to
  // look for. It counts from 0, while a block's own Number counts from 1, and a number besides 0
  // and 1 gives the third block.
  DailyRewardBlock* Block(int n) {
    switch (n) {
      case 0:
        return game->world.Find<DailyRewardBlock1>();
      case 1:
        return game->world.Find<DailyRewardBlock2>();
      default:
        return game->world.Find<DailyRewardBlock3>();
    }
  }
  long Plays(const std::string& sound) const {
    const auto& log = game.game->audio().Log();
    return std::count(log.begin(), log.end(), "play " + sound);
  }

  test::WholeGame game;
};

// The decision rests on the difference between the two days of the year, with no regard for the
// year. 0 gives nothing, 1 continues the streak, and the other differences start again at tier 0.
// So 31 December to 1 January, 365 to 1, gives -364 and breaks the streak, while 20 January in two
// different years gives 0 and no reward. The tier is the streak found; the streak is then one
// more, or 1 after tier 4.
TEST_F(DailyRewardTest, TheDayOfTheYearDecidesWhetherAndOnWhichTierAReward) {
  struct Case {
    const char* what;
    double last, now;
    int streak;  // g_RewardDay before
    int tier;    // -1: no reward
    int streakAfter;
  } cases[] = {
      {"the same day, later", System::MakeDateTime(2024, 3, 10, 9), Noon(2024, 3, 10), 3, -1, 3},
      {"the next day", Noon(2024, 3, 10), System::MakeDateTime(2024, 3, 11, 0, 5), 0, 0, 1},
      {"the next day, streak on", Noon(2024, 3, 10), Noon(2024, 3, 11), 3, 3, 4},
      {"the next day after day 5", Noon(2024, 3, 10), Noon(2024, 3, 11), 4, 4, 1},
      {"a day skipped", Noon(2024, 3, 10), Noon(2024, 3, 12), 3, 0, 1},
      {"31 December to 1 January", Noon(2023, 12, 31), Noon(2024, 1, 1), 3, 0, 1},
      {"the clock set back", Noon(2024, 3, 10), Noon(2024, 3, 5), 3, 0, 1},
      {"the same day a year later", Noon(2023, 1, 20), Noon(2024, 1, 20), 3, -1, 3},
  };
  for (const Case& c : cases) {
    game->g.g_RewardDay = c.streak;
    DailyReward* panel = Enter(c.now, c.last);
    ASSERT_EQ(panel != nullptr, c.tier >= 0) << c.what;
    EXPECT_EQ(game->g.g_RewardDay, c.streakAfter) << c.what;
    // The date moves on only when a reward is due; otherwise date and streak stay as they were.
    EXPECT_EQ(game->g.g_LastDate, c.tier >= 0 ? c.now : c.last) << c.what;
    if (!panel) {
      EXPECT_EQ(game->world.Count<DailyRewardBlock>(), 0) << c.what;
      continue;
    }
    EXPECT_EQ(panel->rewday, c.tier) << c.what;
    EXPECT_EQ(game->world.Count<DailyRewardBlock>(), 3) << c.what;
    panel->Destroy();
    EXPECT_EQ(game->world.Count<DailyRewardBlock>(), 0) << "the blocks go with the panel";
  }
}

TEST_F(DailyRewardTest, TheLadderOverConsecutiveDaysClimbsToDayFiveThenGoesOnFromDayTwo) {
  // The streak goes from 4 back to 1 and not to 0, so tier 0 comes up once here. The ten days run
  // from 21 February to 1 March 2024, across a leap day.
  const int expected[] = {0, 1, 2, 3, 4, 1, 2, 3, 4, 1};
  double day = Noon(2024, 2, 20);
  game->g.g_LastDate = day;
  for (const int tier : expected) {
    day += 1;
    DailyReward* panel = Enter(day);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rewday, tier);
    Choose(1);
    ASSERT_FALSE(DailyRewardOpen(*game));
    // 0.3 of a day after noon is 19:12 on the same date. The stored date stays at noon, so the
    // next round still finds a difference of 1.
    EXPECT_EQ(Enter(day + 0.3), nullptr) << "once a day";
  }
}

TEST_F(DailyRewardTest, ThePanelCentresOnTheFieldWithItsBlocksTwoHundredApart) {
  game->g.g_GameRatioX = 0.75;
  game->g.g_GameRatioY = 0.5;
  DailyReward* panel = Enter(Noon(2024, 5, 2), Noon(2024, 5, 1));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->x, 320);
  EXPECT_EQ(panel->y, 480);
  EXPECT_EQ(panel->image_xscale, 0.75);
  EXPECT_EQ(panel->image_yscale, 0.5);
  for (int n = 0; n < 3; ++n) {
    ASSERT_NE(Block(n), nullptr);
    EXPECT_EQ(Block(n)->Number(), n + 1);
    EXPECT_EQ(Block(n)->x, kBlockX[n]) << "the spacing is not scaled";
    EXPECT_EQ(Block(n)->y, 480);
    EXPECT_LT(Block(n)->depth, panel->depth) << "in front of the panel";
    EXPECT_EQ(Block(n)->sprite_index, game->Sprite("spr_DailyRewardBlock"));
  }
  // A block starts with the code and sprite the panel chose for its place. Later tests overwrite
  // them on the block to get a known prize.
  EXPECT_EQ(Block(0)->blocco, panel->blocco1);
  EXPECT_EQ(Block(1)->blocco, panel->blocco2);
  EXPECT_EQ(Block(2)->blocco, panel->blocco3);
  EXPECT_EQ(Block(2)->spr, panel->spr3);
}

TEST_F(DailyRewardTest, TheChosenBlockTurnsFlashesGrantsAndClosesThePanelOnTime) {
  ASSERT_NE(Enter(Noon(2024, 5, 2), Noon(2024, 5, 1)), nullptr);
  DailyRewardBlock* block = Block(2);
  // Replaces whatever prize the panel dealt, so the outcome is known: code 9 adds 200 coins.
  block->blocco = 9;
  block->spr = game->Sprite("Slot_Center_200");
  const long long coins = game->g.g_TotalCoins;

  Touch(2);
  EXPECT_EQ(block->stato, DailyRewardBlock::kTurningAway);
  EXPECT_EQ(Plays("snd_MenuOk"), 1);
  // With the touch this makes nine frames. The tenth brings the width to 0 and changes the sprite
  // there, where the swap cannot be seen; ten more bring the width back to 1.
  game.Frames(kTurnFrames - 2);
  EXPECT_EQ(block->stato, DailyRewardBlock::kTurningAway);
  EXPECT_GT(block->image_xscale, 0);
  game.Frames(1);
  EXPECT_EQ(block->stato, DailyRewardBlock::kTurningBack);
  EXPECT_EQ(block->image_xscale, 0);
  EXPECT_EQ(block->sprite_index, block->spr) << "the reward shows as it turns back";
  game.Frames(kTurnFrames - 1);
  EXPECT_EQ(block->stato, DailyRewardBlock::kTurningBack);
  EXPECT_EQ(Plays("snd_MenuWheelWin"), 0);
  game.Frames(1);
  EXPECT_EQ(block->stato, DailyRewardBlock::kFlashing);
  EXPECT_EQ(block->image_xscale, 1);
  EXPECT_EQ(Plays("snd_MenuWheelWin"), 1);

  int toggles = 0;
  int last = -1;
  // Runs 107 of the 108 frames. The changes fall on frames 9, 18 and so on to 99, which makes
  // eleven; starting from visible, an odd number leaves the block hidden. The twelfth, on frame
  // 108, shows it again and ends the flashing.
  for (int f = 1; f < kFlashFrames; ++f) {
    const bool before = block->visible;
    game.Frames(1);
    if (block->visible != before) {
      ++toggles;
      if (last >= 0) {
        EXPECT_EQ(f - last, 9) << "toggles 9 frames apart";
      }
      last = f;
    }
    ASSERT_EQ(block->stato, DailyRewardBlock::kFlashing) << f;
  }
  EXPECT_EQ(toggles, 11);
  EXPECT_FALSE(block->visible);
  EXPECT_EQ(game->g.g_TotalCoins, coins) << "not granted before the last toggle";
  game.Frames(1);
  EXPECT_TRUE(block->visible) << "the twelfth toggle ends visible";
  EXPECT_EQ(block->stato, DailyRewardBlock::kGranting);
  EXPECT_EQ(game->g.g_TotalCoins, coins) << "the grant waits for the frame after the flashing";
  game.Frames(1);
  EXPECT_EQ(block->stato, DailyRewardBlock::kDone);
  EXPECT_EQ(game->g.g_TotalCoins, coins + 200);

  // These 29 frames make 158 since the touch, with the panel still open; the 159th closes it and
  // takes the blocks along.
  game.Frames(kCloseFrames - 1);
  EXPECT_TRUE(DailyRewardOpen(*game));
  game.Frames(1);
  EXPECT_FALSE(DailyRewardOpen(*game));
  EXPECT_EQ(game->world.Count<DailyRewardBlock>(), 0);
}

TEST_F(DailyRewardTest, OnlyTheFirstBlockTouchedTurnsAndTheOthersStayFaceDown) {
  ASSERT_NE(Enter(Noon(2024, 5, 2), Noon(2024, 5, 1)), nullptr);
  const SpriteId faceDown = game->Sprite("spr_DailyRewardBlock");
  Touch(0);
  game.Frames(3);
  Touch(1);
  EXPECT_EQ(Block(1)->stato, DailyRewardBlock::kDone);
  EXPECT_EQ(Plays("snd_MenuOk"), 1);
  game.Frames(kTurnFrames * 2);
  Touch(0);  // the turning block takes no second touch
  Touch(2);
  game.Frames(kTouchToClose - 2 * kTurnFrames - 7);
  ASSERT_TRUE(DailyRewardOpen(*game));
  for (int n = 1; n < 3; ++n) {
    EXPECT_EQ(Block(n)->stato, DailyRewardBlock::kDone) << n;
    EXPECT_EQ(Block(n)->sprite_index, faceDown) << n;
    EXPECT_EQ(Block(n)->image_xscale, 1) << n;
  }
  EXPECT_EQ(Block(0)->stato, DailyRewardBlock::kDone);
  EXPECT_EQ(Plays("snd_MenuOk"), 1);
}

TEST_F(DailyRewardTest, TouchesWaitWhileAMessageBoxIsOpen) {
  ASSERT_NE(Enter(Noon(2024, 5, 2), Noon(2024, 5, 1)), nullptr);
  game->g.g_MessageBoxTextIndex = kQuestionExit;
  game->world.Create<MessageBox>(0, 0);
  // Press is called directly, with no frame in between, so the refusal comes from Press and not
  // from the way pointer events are handed out.
  Block(1)->Press();
  EXPECT_EQ(Block(1)->stato, DailyRewardBlock::kFaceDown);
  MessageBoxDestroy(*game);
  Block(1)->Press();  // as the menu cursor presses it
  EXPECT_EQ(Block(1)->stato, DailyRewardBlock::kTurningAway);
}

TEST_F(DailyRewardTest, TheTraceTellsTheDecisionTheChoiceAndTheGrant) {
  test::TraceLog trace(*game);
  game->g.g_TotalCoins = 300;
  DailyReward* panel = Enter(Noon(2024, 5, 2), Noon(2024, 5, 1));
  ASSERT_NE(panel, nullptr);
  // Read from the panel, since the trace holds the codes that were dealt, not the one put into the
  // first block below.
  const std::string codes = std::to_string(panel->blocco1) + "," + std::to_string(panel->blocco2) +
                            "," + std::to_string(panel->blocco3);
  // Code 10 adds 500, so the grant line must show 300 + 500 = 800.
  Block(0)->blocco = 10;
  Choose(0);
  // Still the same date: a difference of 0 is traced too, with no tier or codes after it, hence
  // the closing brace in the last search.
  EXPECT_EQ(Enter(Noon(2024, 5, 2) + 0.1), nullptr);
  const auto lines = trace.Events("daily_reward");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find("\"diff\":1,\"tier\":0,\"codes\":\"" + codes + "\""), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("\"block\":1"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\"code\":10,\"coins\":800"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("\"diff\":0}"), std::string::npos) << lines[3];
}

// The rating question after a reward, by tier, system and build.
TEST_F(DailyRewardTest, TheRatingQuestionFollowsATierAboveZeroOnPhonesAndSomeDesktops) {
  // A question needs a tier above 0, a game not rated yet, and either a phone or macOS outside the
  // Steam build. Windows and Linux ask in none of the rows.
  struct Case {
    OsKind os;
    const char* config;
    int tier;
    int rated;
    bool asks;
  } cases[] = {
      {OsKind::Android, "Default", 0, 0, false}, {OsKind::Android, "Default", 1, 0, true},
      {OsKind::Android, "Default", 4, 0, true},  {OsKind::Android, "Default", 2, 1, false},
      {OsKind::IOS, "Default", 1, 0, true},      {OsKind::Windows, "Default", 3, 0, false},
      {OsKind::Linux, "Default", 3, 0, false},   {OsKind::MacOS, "Steam", 3, 0, false},
      {OsKind::MacOS, "Default", 3, 0, true},    {OsKind::Windows, "Steam", 3, 0, false},
  };
  double day = Noon(2024, 6, 1);
  for (const Case& c : cases) {
    game.platform.system.SetOs(c.os);
    game.platform.system.SetConfig(c.config);
    game->g.g_GameRated = c.rated;
    game->g.g_MessageBoxTextIndex = 0;
    game->g.g_RewardDay = c.tier;
    game->g.g_LastDate = day;
    // Each row enters one day after the date it has just stored. That gives a difference of 1, so
    // the streak set above becomes the tier.
    day += 1;
    ASSERT_NE(Enter(day), nullptr);
    game->g.g_KeyIndex = 2;
    Choose(0);
    ASSERT_FALSE(DailyRewardOpen(*game));
    EXPECT_EQ(game->g.g_KeyIndex, 0);
    EXPECT_EQ(MessageBoxOpen(*game), c.asks) << OsName(c.os) << " " << c.config << " " << c.tier;
    EXPECT_EQ(game->g.g_MessageBoxTextIndex, c.asks ? kQuestionRate : 0);
    EXPECT_EQ(game->world.Exists<RatingQuestion>(), c.asks);
    // A box left open would make the next row's block refuse its touch, and a question left
    // standing would be found there.
    MessageBoxDestroy(*game);
    game->world.DestroyAll<RatingQuestion>();
  }
}

TEST_F(DailyRewardTest, AQuestionOnScreenAtTheClosingIsAnsweredBeforeTheRatingQuestion) {
  game.platform.system.SetOs(OsKind::Android);
  game->g.g_RewardDay = 2;
  ASSERT_NE(Enter(Noon(2024, 6, 2), Noon(2024, 6, 1)), nullptr);
  Touch(0);
  // The touch and these 40 make 41 frames, inside the flashing, which lasts from frame 20 to 128.
  game.Frames(40);
  // The exit keys do not wait for the panel: the exit question opens while the block flashes.
  game->g.g_MessageBoxTextIndex = kQuestionExit;
  game->world.Create<MessageBox>(0, 0);
  // 118 frames bring the total to 159 and close the panel under the open box: the box does not
  // hold up a block that is already chosen.
  game.Frames(kTouchToClose - 41);
  ASSERT_FALSE(DailyRewardOpen(*game));
  EXPECT_EQ(game->g.g_MessageBoxTextIndex, kQuestionExit) << "the exit question keeps its text";
  EXPECT_EQ(game->world.Count<MessageBox>(), 1);

  // Cancel, and the box closes; the rating question waits until the exit's asker took it.
  game->g.g_MessageBoxResult = 2;
  MessageBoxDestroy(*game);
  game.Frames(2);
  EXPECT_FALSE(MessageBoxOpen(*game));
  EXPECT_EQ(game->g.g_MessageBoxResult, 2) << "the answer is the exit asker's to take";
  // Plays the part of the exit's asker, which takes its answer by setting the result to 0. If the
  // rating question opened earlier, it could take an answer meant for the exit.
  game->g.g_MessageBoxResult = 0;
  game.Frames(1);
  EXPECT_TRUE(MessageBoxOpen(*game));
  EXPECT_EQ(game->g.g_MessageBoxTextIndex, kQuestionRate);
}

TEST_F(DailyRewardTest, NoRewardTodayAsksNothing) {
  game.platform.system.SetOs(OsKind::Android);
  game->g.g_RewardDay = 3;
  EXPECT_EQ(Enter(Noon(2024, 6, 1), Noon(2024, 6, 1)), nullptr);
  EXPECT_FALSE(MessageBoxOpen(*game));
}

TEST_F(DailyRewardTest, AnOkToTheRatingQuestionOpensTheStorePageAndCancelOnlyConsumesTheAnswer) {
  game->Provide(std::make_shared<StorePage>(StorePage{[](OsKind os) {
    return os == OsKind::Android ? std::string("market://rate") : std::string();
  }}));
  game.platform.system.SetOs(OsKind::Android);
  game->world.Create<RatingQuestion>(0, 0);
  struct Case {
    int answer;
    int questionAfter;
    std::size_t links;
  } cases[] = {{2, kQuestionRate, 0}, {1, 0, 1}};
  for (const Case& c : cases) {
    game->g.g_MessageBoxTextIndex = kQuestionRate;
    game->g.g_MessageBoxResult = c.answer;
    game.Frames(1);
    EXPECT_EQ(game->g.g_MessageBoxResult, 0) << c.answer;
    EXPECT_EQ(game->g.g_MessageBoxTextIndex, c.questionAfter) << c.answer;
    EXPECT_EQ(game.platform.system.OpenedUrls().size(), c.links) << c.answer;
  }
  EXPECT_EQ(game.platform.system.OpenedUrls().back(), "market://rate");

  // Another question's answer belongs to its own asker.
  game->g.g_MessageBoxTextIndex = kQuestionExit;
  game->g.g_MessageBoxResult = 1;
  game.Frames(1);
  EXPECT_EQ(game->g.g_MessageBoxResult, 1);
  EXPECT_EQ(game.platform.system.OpenedUrls().size(), 1u);
}

TEST_F(DailyRewardTest, WithoutAStorePageAnOkOpensNothing) {
  game->Provide<StorePage>(nullptr);  // a build that was handed no store link
  game->world.Create<RatingQuestion>(0, 0);
  game->g.g_MessageBoxTextIndex = kQuestionRate;
  game->g.g_MessageBoxResult = 1;
  game.Frames(1);
  EXPECT_TRUE(game.platform.system.OpenedUrls().empty());
  // The answer is taken even with no page to open, so the question does not stay pending.
  EXPECT_EQ(game->g.g_MessageBoxTextIndex, 0);
}

// On a start-up from the save file.
TEST(DailyRewardSaveTest, TheFirstStartShowsNoRewardAndTheNextDayTierZeroWithItsDateSaved) {
  test::TempDir tmp;
  test::SavedRun run(tmp.Dir());
  run.Start();
  Game& game = *run.game;
  game.world.Create<DailyReward>(0, 0);
  EXPECT_FALSE(DailyRewardOpen(game)) << "the saved date is today";

  const double tomorrow = test::kSaveNow + 1;
  run.game.platform.system.SetNow(tomorrow);
  game.world.Create<DailyReward>(0, 0);
  DailyReward* panel = game.world.Find<DailyReward>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->rewday, 0);
  IniFile ini;
  ini.Open(SaveFilePath(game));
  // Read back from the file with no block touched yet: the date is saved with the decision, so
  // leaving before the choice does not earn a second panel the same day. The -1 would show a
  // missing entry.
  EXPECT_EQ(ini.ReadReal("check", "date", -1), tomorrow) << "decided before the choice";
}

TEST(DailyRewardSaveTest, FiveHundredDiamondsAreAddedAndSaved) {
  test::TempDir tmp;
  test::SavedRun run(tmp.Dir());
  run.Start();
  Game& game = *run.game;
  const long long coins = run.g().g_TotalCoins;
  run.game.platform.system.SetNow(test::kSaveNow + 1);
  game.world.Create<DailyReward>(0, 0);
  auto* block = game.world.Find<DailyRewardBlock3>();
  ASSERT_NE(block, nullptr);
  block->blocco = 10;
  run.game.Frames(1, {test::PointerDown(kBlockX[2], kBlockY)});
  run.game.Frames(kTouchToClose);
  ASSERT_FALSE(DailyRewardOpen(game));
  EXPECT_EQ(run.g().g_TotalCoins, coins + 500);
  const std::string path = SaveFilePath(game);
  // The new total must be in the file as plain digits under coins1. The coins entry has to exist
  // as well, with its value left open here.
  EXPECT_EQ(test::SavedText(path, "score", "coins1"), std::to_string(coins + 500));
  EXPECT_NE(test::SavedText(path, "score", "coins"), "<missing>");
}

}  // namespace
}  // namespace nubo
