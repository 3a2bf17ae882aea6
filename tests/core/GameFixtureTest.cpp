// The layer fixture's game holds what the test hands it and nothing else, so a layer's tests see
// only the kinds and services of that layer and those below it.
#include <gtest/gtest.h>

#include <memory>

#include "GameFixture.h"
#include "core/Button.h"

namespace nubo {
namespace {

class Crate : public Kind<Crate> {
 public:
  static constexpr const char* kKindName = "Crate";
};

struct NoPanels : ButtonPanels {
  bool MessageBoxOpen(const Game&) const override { return false; }
  bool DailyRewardOpen(const Game&) const override { return false; }
};

TEST(GameFixture, ByDefaultTheGameKnowsNoKindAndHasNoService) {
  test::HeadlessGame game;
  EXPECT_FALSE(game->Kinds().Knows("Crate"));
  EXPECT_EQ(game->CreateByName("Crate", 0, 0), nullptr);
  EXPECT_EQ(game->Service<ButtonPanels>(), nullptr);
}

TEST(GameFixture, TheGameHasTheKindsAndServicesItIsHanded) {
  KindRegistry kinds;
  kinds.Add<Crate>();
  const auto panels = std::make_shared<NoPanels>();
  test::HeadlessGame game(false, nullptr, std::move(kinds),
                          [&](Game& g) { g.Provide<ButtonPanels>(panels); });
  ASSERT_TRUE(game->Kinds().Knows("Crate"));
  Entity* made = game->CreateByName("Crate", 10, 20);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->Is<Crate>());
  EXPECT_EQ(game->world.Count<Crate>(), 1);
  EXPECT_EQ(game->Service<ButtonPanels>(), panels.get());
}

}  // namespace
}  // namespace nubo
