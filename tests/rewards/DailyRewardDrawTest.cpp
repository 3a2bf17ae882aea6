// The daily reward panel on screen: over the dimmed menu, its title and day label in
// yellow, the three blocks face down and then the chosen one's reward.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameFixture.h"
#include "platform/System.h"
#include "rewards/DailyReward.h"
#include "rewards/DailyRewardBlock2.h"
#include "text/Messages.h"

namespace nubo {
namespace {

constexpr Colour kField{20, 40, 90};
constexpr Colour kButton{0, 255, 0};

// A plain scene: the menu's backdrop and one button-like square where the panel will stand.
class PlainMenu : public Kind<PlainMenu> {
 public:
  static constexpr const char* kKindName = "PlainMenu";
  void Draw() override {
    Graphics& gfx = game->graphics();
    gfx.DrawRect(0, 0, 640, 960, kField);
    gfx.DrawRect(300, 560, 340, 600, kButton);
  }
};

class DailyRewardDrawTest : public ::testing::Test {
 protected:
  DailyRewardDrawTest() : game(true, std::make_unique<test::NoScenes>()) {
    GameTutorialInitMessages(*game);
    game->world.Create<PlainMenu>(0, 0);
    game->g.g_LastDate = System::MakeDateTime(2024, 5, 1, 12);
    game.platform.system.SetNow(System::MakeDateTime(2024, 5, 2, 12));
    game->world.Create<DailyReward>(0, 0);
  }
  Colour At(int x, int y) { return game->graphics().ColourAt(x, y); }
  // Yellow pixels of the labels' inner colour in a band of rows.
  int YellowIn(int y1, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = 120; x < 520; ++x) {
        const Colour c = At(x, y);
        n += c.r > 230 && c.g > 190 && c.b < 60;
      }
    return n;
  }
  void Save(const char* name) {
    const std::string path = ::testing::TempDir() + name;
    EXPECT_TRUE(game->graphics().SaveScreenshot(path));
    std::printf("screenshot: %s\n", path.c_str());
  }

  test::HeadlessGame game;
};

TEST_F(DailyRewardDrawTest, ThePanelCoversTheMenuAndShowsItsTitleDayAndBlocks) {
  ASSERT_TRUE(DailyRewardOpen(*game));
  game.Frames(1);
  Save("daily_reward.png");
  // Around the panel the menu still shows, dimmed behind a veil, so nothing of it competes.
  const Colour around = At(10, 10);
  EXPECT_LT(around.b, kField.b * 3 / 4) << "the menu is dimmed around the panel";
  EXPECT_GT(around.b, kField.b / 4) << "and still shows";
  EXPECT_NEAR(around.r * kField.b, around.b * kField.r, kField.b) << "in its own colour";
  EXPECT_NE(At(320, 580), kButton) << "the panel stands in front of the menu's buttons";
  EXPECT_GT(YellowIn(284, 324), 100) << "the title 176 above the centre";
  EXPECT_GT(YellowIn(636, 676), 60) << "the day label 176 below";
  EXPECT_EQ(YellowIn(380, 420), 0);
  const Colour faceDown = At(320, 480);
  EXPECT_EQ(At(120, 480), faceDown);
  EXPECT_EQ(At(520, 480), faceDown);
  EXPECT_NE(faceDown, kField);
}

TEST_F(DailyRewardDrawTest, TheChosenBlockShowsItsReward) {
  auto* block = game->world.Find<DailyRewardBlock2>();
  ASSERT_NE(block, nullptr);
  block->spr = game->Sprite("Slot_Center_500");
  game.Frames(1);
  const Colour faceDown = At(320, 480);
  block->Press();
  game.Frames(20);
  Save("daily_reward_open.png");
  int changed = 0;
  for (int y = 420; y < 540; y += 4)
    for (int x = 260; x < 380; x += 4) changed += At(x, y) != At(x - 200, y);
  EXPECT_GT(changed, 100) << "the middle block no longer looks like the face-down ones";
  EXPECT_EQ(At(120, 480), faceDown);
}

}  // namespace
}  // namespace nubo
