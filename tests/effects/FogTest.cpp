// The fog: present from the 91st to the 239th line; the first bank comes after a wait of 2 to 6
// seconds, fades in over 1000 frames and out over 500 while drifting half a pixel a frame, and
// every later bank follows within 2 to 6 frames from an edge of the field in a fresh picture.
#include <gtest/gtest.h>

#include <set>

#include "GameFixture.h"
#include "effects/BGFogEffect.h"

namespace nubo {
namespace {

constexpr int kFps = 60;

TEST(FogTest, TheControllerKeepsFogFromThe91stToThe239thLine) {
  struct Case {
    int lines;
    bool fog;
  };
  const Case cases[] = {{0, false}, {90, false}, {91, true}, {239, true}, {240, false}};
  for (const Case& c : cases) {
    test::HeadlessGame game;
    for (int lines : {c.lines - 1, c.lines}) {
      game->g.g_LineCounter = lines;
      FogStep(*game);
      FogStep(*game);
    }
    EXPECT_EQ(game->world.Count<BGFogEffect>(), c.fog ? 1 : 0) << c.lines;
  }
  // A fog there at line 240 is taken away in whatever phase it is.
  test::HeadlessGame game;
  game->g.g_LineCounter = 150;
  FogStep(*game);
  game.Frames(500);
  game->g.g_LineCounter = 240;
  FogStep(*game);
  EXPECT_EQ(game->world.Count<BGFogEffect>(), 0);
}

// Runs the fog until its phase changes; the frames that took.
int FramesUntilPhaseChanges(test::HeadlessGame& game, const BGFogEffect& fog) {
  const int phase = fog.change_intensity;
  int frames = 0;
  while (fog.change_intensity == phase && frames < 5000) {
    game.Frames(1);
    ++frames;
  }
  return frames;
}

TEST(FogTest, ABankWaitsSecondsFirstThenFadesInAndOutAndTheNextFollowsWithinFramesFromAnEdge) {
  std::set<int> first_waits, later_waits, pictures;
  for (std::uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    test::HeadlessGame game(false, nullptr, {}, {}, seed);
    game->effectsRng.Seed(seed);
    auto* fog = game->world.Create<BGFogEffect>(0, 0);
    EXPECT_EQ(fog->image_alpha, 0);
    EXPECT_EQ(fog->y, 720);
    EXPECT_EQ(fog->x, fog->in_out > 0 ? -320 : 960) << "just outside the edge it drifts from";
    const double x0 = fog->x;

    const int wait = FramesUntilPhaseChanges(game, *fog);
    EXPECT_GE(wait, 2 * kFps);
    EXPECT_LE(wait, 6 * kFps + 1);
    first_waits.insert(wait);
    EXPECT_EQ(FramesUntilPhaseChanges(game, *fog), 1000);
    EXPECT_EQ(fog->image_alpha, 1);
    const int dir = fog->in_out;
    EXPECT_EQ(FramesUntilPhaseChanges(game, *fog), 500);
    EXPECT_EQ(fog->image_alpha, 0);
    // It drifted on all the while; the next bank starts again from an edge.
    EXPECT_DOUBLE_EQ(fog->x, (fog->in_out > 0 ? -320 : 960) + fog->in_out * 0.5);
    (void)x0;
    (void)dir;
    pictures.insert(static_cast<int>(fog->image_index));
    EXPECT_EQ(fog->image_index, static_cast<int>(fog->image_index));

    const int later = FramesUntilPhaseChanges(game, *fog);
    EXPECT_GE(later, 2);
    EXPECT_LE(later, 7);
    later_waits.insert(later);
  }
  EXPECT_GT(first_waits.size(), 2u);
  EXPECT_GT(later_waits.size(), 1u);
  EXPECT_GT(pictures.size(), 1u);
}

TEST(FogTest, AFullCrossingDriftsAbout750Pixels) {
  test::HeadlessGame game;
  auto* fog = game->world.Create<BGFogEffect>(0, 0);
  fog->change_intensity_delay = 0;
  const double x0 = fog->x;
  const int dir = fog->in_out;
  game.Frames(1);  // the wait ends
  game.Frames(1499);
  // Still the first bank, one frame from fading out at the end of its crossing.
  ASSERT_EQ(fog->change_intensity, 2);
  EXPECT_DOUBLE_EQ(fog->x - x0, dir * 750.0);
}

}  // namespace
}  // namespace nubo
