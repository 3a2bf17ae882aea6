// The UFO's smoke: it follows its UFO, grows and stops on its owner's codes, stays stopped
// whatever follows (a pause, a later code), dies out within its puffs' life and then goes, and
// goes at once when the player leaves the game.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "effects/ParticlesUfoSmoke.h"
#include "opponents/EnemyUFO.h"

namespace nubo {
namespace {

struct SmokeField {
  SmokeField() { game->g.g_GameState = STATE_PLAY; }
  ParticlesUfoSmoke* Smoke(double x = 320, double y = 200) {
    return game->world.Create<ParticlesUfoSmoke>(x, y);
  }
  // Puffs born in the frame before last: a puff is a step old at the end of the frame after
  // the one it was born in.
  int Newborn(const ParticlesUfoSmoke& s) {
    int n = 0;
    for (const Particle& p : game->particles.Particles(s.system)) n += p.age == 1;
    return n;
  }
  test::HeadlessGame game;
};

TEST(UfoSmokeTest, CodesGrowItOrStopItAndItReturnsToNormal) {
  struct Case {
    int code;
    int part_amount;
    double half_width;
  };
  const Case cases[] = {{6, 2, 11}, {7, 3, 12}};
  for (const Case& c : cases) {
    SmokeField f;
    ParticlesUfoSmoke* smoke = f.Smoke();
    f.game.Frames(3);
    EXPECT_EQ(f.Newborn(*smoke), 1);
    smoke->status = c.code;
    f.game.Frames(1);
    EXPECT_EQ(smoke->status, 0);
    f.game.Frames(1);
    EXPECT_EQ(smoke->part_amount, c.part_amount);
    EXPECT_EQ(f.Newborn(*smoke), c.part_amount) << c.code;
    const EmitterRegion r = f.game->particles.Region(smoke->emitter);
    EXPECT_DOUBLE_EQ(r.x2 - r.x1, 2 * c.half_width) << c.code;
    EXPECT_EQ(r.y1, r.y2);
  }
}

TEST(UfoSmokeTest, StoppedItStaysStoppedThroughAPauseAndGoesWithItsLastPuff) {
  SmokeField f;
  ParticlesUfoSmoke* smoke = f.Smoke();
  const Handle h = smoke->Self();
  const ParticleSystemId system = smoke->system;
  f.game.Frames(10);
  smoke->status = 6;
  f.game.Frames(1);
  smoke->status = 5;
  f.game.Frames(2);
  EXPECT_EQ(f.Newborn(*smoke), 0);
  // A pause being prepared, then the freeze, then a late growth code: nothing restarts it.
  f.game->g.g_PauseGoToPause = 1;
  f.game.Frames(3);
  f.game->world.FreezeAllExcept({});
  f.game.Frames(5);
  f.game->world.UnfreezeAll();
  f.game->g.g_PauseGoToPause = 0;
  smoke->status = 6;
  f.game.Frames(2);
  EXPECT_EQ(f.Newborn(*smoke), 0);
  EXPECT_FALSE(smoke->Streaming());
  f.game.Frames(20);
  EXPECT_FALSE(f.game->world.Get(h)) << "gone within 30 frames of the stop";
  EXPECT_FALSE(f.game->particles.Exists(system));
}

TEST(UfoSmokeTest, ItFollowsTheUfoAsItFadesOutAndStaysWhereItIsOnceTheUfoIsGone) {
  SmokeField f;
  auto* ufo = f.game->world.Create<EnemyUFO>(0, 0);
  ufo->Fly(0, 3);
  ufo->rand_create_brick = 100000;
  ParticlesUfoSmoke* smoke = f.Smoke(ufo->x, ufo->y);
  ufo->ufo_smoke_part = smoke->Self();
  smoke->owner = ufo->Self();  // as the UFO does when it makes its smoke
  const Handle h = smoke->Self();
  f.game.Frames(10);
  EXPECT_EQ(smoke->x, ufo->x);
  EXPECT_EQ(smoke->y, ufo->y);
  ufo->ufo_time = 0;  // it leaves: the smoke is told to stop and goes on following
  f.game.Frames(5);
  EXPECT_TRUE(ufo->Leaving());
  EXPECT_FALSE(smoke->Streaming());
  EXPECT_EQ(smoke->x, ufo->x);
  EXPECT_EQ(smoke->y, ufo->y);
  const double x = smoke->x;
  ufo->Destroy();
  f.game.Frames(3);
  ASSERT_TRUE(f.game->world.Get(h));
  EXPECT_EQ(smoke->x, x);
}

TEST(UfoSmokeTest, ItGoesAtOnceWhenThePlayerLeavesTheGame) {
  for (int exit : {1, 2}) {
    SmokeField f;
    ParticlesUfoSmoke* smoke = f.Smoke();
    const ParticleSystemId system = smoke->system;
    f.game.Frames(5);
    f.game->g.g_ExitGame = exit;
    f.game.Frames(1);
    EXPECT_EQ(f.game->world.Count<ParticlesUfoSmoke>(), 0) << exit;
    EXPECT_FALSE(f.game->particles.Exists(system)) << exit;
  }
}

}  // namespace
}  // namespace nubo
