// The bonus explanations: eight items, each bonus once, each with its own message.
#include <gtest/gtest.h>

#include <set>

#include "ScreenFixture.h"
#include "frontend/TutoItem.h"
#include "text/Messages.h"

namespace nubo {
namespace {

TEST(TutoItemTest, EnteringTheScreenExplainsEveryBonusOnce) {
  test::WholeGame game;
  test::OpenScene(game, SCENE_Info);
  std::vector<TutoItem*> items = game->world.All<TutoItem>();
  ASSERT_EQ(items.size(), 8u);
  // The scene's entry has given seven items their bonus; the eighth keeps the capture bonus.
  std::set<SpriteId> pictures;
  std::set<int> messages;
  for (TutoItem* item : items) {
    pictures.insert(item->sprite_index);
    messages.insert(TutoItemMessage(*game, item->sprite_index));
  }
  EXPECT_EQ(pictures.size(), 8u);
  EXPECT_EQ(messages, (std::set<int>{15, 16, 17, 18, 19, 20, 21, 22}));
  EXPECT_EQ(TutoItemMessage(*game, game->Sprite("spr_BonusEnlarge")), 22);
  EXPECT_EQ(TutoItemMessage(*game, game->Sprite("spr_BonusCapture")), 15);
  EXPECT_EQ(TutoItemMessage(*game, game->Sprite("spr_BG0")), -1);

  // Half a picture frame a frame, whichever bonus it shows.
  game.Frames(4);
  for (TutoItem* item : game->world.All<TutoItem>()) EXPECT_DOUBLE_EQ(item->image_index, 2);
}

TEST(TutoItemTest, TheTextFollowsTheLanguage) {
  test::WholeGame game;
  test::OpenScene(game, SCENE_Info);
  const int message = TutoItemMessage(*game, game->Sprite("spr_BonusLive"));
  game->g.g_LanguageSelected = 1;
  EXPECT_EQ(Message(game->g, message), "Colleziona una vita extra.");
}

}  // namespace
}  // namespace nubo
