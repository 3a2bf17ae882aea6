// The brick effects: the fragments and the bomb's blast go with their last particle and give
// their systems back, the blast is already spreading when it appears, and only the blast and
// the score spark leave with the player.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GameFixture.h"
#include "effects/ParticlesBrickBombExplode.h"
#include "effects/ParticlesBrickBreak.h"
#include "gameplay/ParticlesBrickScore.h"

namespace nubo {
namespace {

TEST(BrickEffectsTest, EffectsGoWithTheirLastParticle) {
  struct Case {
    const char* what;
    std::function<ParticleSystemId(Game&)> make;
    int longest;  // frames
  };
  const Case cases[] = {
      {"fragments",
       [](Game& game) {
         auto* e = game.world.Create<ParticlesBrickBreak>(320, 200);
         e->Burst(kRed);
         return e->system;
       },
       40},
      {"bomb blast",
       [](Game& game) { return game.world.Create<ParticlesBrickBombExplode>(320, 200)->system; },
       40},
  };
  for (const Case& c : cases) {
    test::HeadlessGame game;
    const ParticleSystemId system = c.make(*game);
    EXPECT_GT(game->particles.ParticleCount(system), 0) << c.what;
    int frames = 0;
    while (game->world.Size() > 0 && frames < 200) {
      game.Frames(1);
      ++frames;
    }
    EXPECT_EQ(game->world.Size(), 0) << c.what;
    EXPECT_GE(frames, 20) << c.what;
    EXPECT_LE(frames, c.longest + 1) << c.what;
    EXPECT_FALSE(game->particles.Exists(system)) << c.what;
  }
}

TEST(BrickEffectsTest, TheBlastIsSpreadingInTheFrameOfTheBang) {
  test::HeadlessGame game;
  auto* blast = game->world.Create<ParticlesBrickBombExplode>(320, 200);
  EXPECT_EQ(game->particles.Depth(blast->system), -1);
  const auto particles = game->particles.Particles(blast->system);
  ASSERT_EQ(particles.size(), 40u);
  for (const Particle& p : particles) {
    EXPECT_EQ(p.age, 1);
    // Born inside the ellipse around the bomb, one step of at most 1 unit since.
    EXPECT_LE(std::hypot((p.x - 320) / 33, (p.y - 200) / 33), 1.0);
  }
}

TEST(BrickEffectsTest, OnlyTheBlastAndTheSparkLeaveWithThePlayer) {
  test::HeadlessGame game;
  game->world.Create<ParticlesBrickBreak>(320, 200)->Burst(kWhite);
  game->world.Create<ParticlesBrickBombExplode>(320, 200);
  game->world.Create<ParticlesBrickScore>(320, 600);
  game.Frames(2);
  game->g.g_ExitGame = 1;
  game.Frames(1);
  EXPECT_TRUE(game->world.Exists<ParticlesBrickBreak>());
  EXPECT_FALSE(game->world.Exists<ParticlesBrickBombExplode>());
  EXPECT_FALSE(game->world.Exists<ParticlesBrickScore>());
}

TEST(BrickEffectsTest, TheSceneEndGivesEverySystemBack) {
  test::HeadlessGame game;
  game->world.Create<ParticlesBrickBreak>(320, 200)->Burst(kWhite);
  game->world.Create<ParticlesBrickBombExplode>(320, 200);
  game->world.Create<ParticlesBrickScore>(320, 600)->status = 1;
  game.Frames(3);
  game->world.EndScene();
  EXPECT_TRUE(game->particles.SystemsByDepth().empty());
  EXPECT_EQ(game->particles.TotalParticles(), 0);
}

}  // namespace
}  // namespace nubo
