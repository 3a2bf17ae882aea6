// The opponents' effects: the smoke and the boss fire grow and stop at their owner's word and
// go once their last puff has faded; the death bursts play out, also during a pause, and go
// with their last particle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GameFixture.h"
#include "effects/ParticlesBossFire.h"
#include "effects/ParticlesEnemyDie1.h"
#include "effects/ParticlesEnemyDie2.h"
#include "effects/ParticlesRobotSmoke.h"

namespace nubo {
namespace {

// One smoke kind behind a common face, so that both are held to the same rules.
struct SmokeProbe {
  const char* what;
  double half_width;
  // Half the width of the emitter's region when the effect is new. The tests add each growth step
  // to it.
  std::function<Entity*(Game&)> make;
  // Hands out a reference, so a test can write an order code into the effect and later see whether
  // it was taken.
  std::function<int&(Entity*)> status;
  std::function<int(Entity*)> amount;
  std::function<ParticleSystemId(Entity*)> system;
  std::function<ParticleEmitterId(Entity*)> emitter;
};

// T must have the members status, part_amount, system and emitter. The casts are unchecked, so a
// probe's functions may be given only entities that its own make has created. The spot (300, 200)
// is the centre that the region checks below count from.
template <class T>
SmokeProbe Probe(const char* what, double half_width) {
  return {what,
          half_width,
          [](Game& game) -> Entity* { return game.world.Create<T>(300, 200); },
          [](Entity* e) -> int& { return static_cast<T*>(e)->status; },
          [](Entity* e) { return static_cast<T*>(e)->part_amount; },
          [](Entity* e) { return static_cast<T*>(e)->system; },
          [](Entity* e) { return static_cast<T*>(e)->emitter; }};
}

std::vector<SmokeProbe> Smokes() {
  return {Probe<ParticlesRobotSmoke>("robot smoke", 10), Probe<ParticlesBossFire>("boss fire", 14)};
}

// Particles born in the last step.
int Newborn(Game& game, ParticleSystemId s) {
  // A particle that has lived through a later step has an age above 0, so age 0 picks out the
  // latest births alone.
  const auto ps = game.particles.Particles(s);
  return static_cast<int>(
      std::count_if(ps.begin(), ps.end(), [](const Particle& p) { return p.age == 0; }));
}

TEST(OpponentEffectsTest, SmokeGrowsOneOrTwoStepsAtItsOwnersWord) {
  for (const SmokeProbe& p : Smokes()) {
    test::HeadlessGame game;
    Entity* e = p.make(*game);
    game.Frames(3);
    EXPECT_EQ(Newborn(*game, p.system(e)), 1) << p.what;
    EmitterRegion r = game->particles.Region(p.emitter(e));
    EXPECT_DOUBLE_EQ(r.x2 - r.x1, 2 * p.half_width) << p.what;
    EXPECT_DOUBLE_EQ(r.y1, 200) << p.what;
    EXPECT_DOUBLE_EQ(r.y2, 200) << p.what;
    // Code, puffs per frame after it, half-width after it.
    struct Step {
      int code, amount;
      double half;
    };
    // The steps build on one another in one effect: code 6 adds one puff a frame and one pixel on
    // each side, code 7 adds two of both, and 0 changes nothing. From a half-width of 10 the robot
    // smoke goes to 11, 13, 14 and stays at 14, which puts its region at 286 to 314.
    for (const Step s : {Step{6, 2, p.half_width + 1}, Step{7, 4, p.half_width + 3},
                         Step{6, 5, p.half_width + 4}, Step{0, 5, p.half_width + 4}}) {
      p.status(e) = s.code;
      game.Frames(2);
      // An order counts once. If the code stayed in place, the second frame would grow the smoke
      // again and the amounts below would be too high.
      EXPECT_EQ(p.status(e), 0) << p.what;
      EXPECT_EQ(p.amount(e), s.amount) << p.what << " after " << s.code;
      EXPECT_EQ(Newborn(*game, p.system(e)), s.amount) << p.what << " after " << s.code;
      r = game->particles.Region(p.emitter(e));
      EXPECT_DOUBLE_EQ(r.x1, 300 - s.half) << p.what;
      EXPECT_DOUBLE_EQ(r.x2, 300 + s.half) << p.what;
    }
  }
}

TEST(OpponentEffectsTest, StoppedSmokeFadesAndGoesAndNothingRestartsIt) {
  for (const bool paused : {false, true}) {
    for (const SmokeProbe& p : Smokes()) {
      test::HeadlessGame game;
      Entity* e = p.make(*game);
      // The handle and the system's id are copied now because the effect may be destroyed during
      // the frames that follow, after which e must not be used.
      const Handle h = e->Self();
      const ParticleSystemId system = p.system(e);
      // Lets puffs of different ages pile up, so that the fading below has something to wait for.
      game.Frames(40);
      ASSERT_GT(game->particles.ParticleCount(system), 0) << p.what;
      p.status(e) = 5;
      game.Frames(1);
      // A grow order after the stop, and a pause, change nothing.
      p.status(e) = 7;
      // The freeze comes a frame after the stop order, so the stop has been taken by then. The
      // puffs must still run out while their owner is frozen.
      if (paused) game->world.Freeze(h, true);
      int frames = 0;
      // The limit of 100 only ends the loop if the puffs never fade; the check after it then fails
      // at 30.
      while (game->particles.ParticleCount(system) > 0 && frames < 100) {
        game.Frames(1);
        ++frames;
        EXPECT_EQ(Newborn(*game, system), 0) << p.what << " restarted";
      }
      EXPECT_LE(frames, 30) << p.what;
      // The owner has to run again before it can be expected to leave, so it is released before
      // the last frames.
      if (paused) game->world.Freeze(h, false);
      game.Frames(3);
      EXPECT_EQ(game->world.Get(h), nullptr) << p.what << " stayed";
      EXPECT_FALSE(game->particles.Exists(system)) << p.what;
    }
  }
}

TEST(OpponentEffectsTest, SmokeGoesAtOnceWhenThePlayerLeaves) {
  for (const int exit : {1, 2}) {
    for (const SmokeProbe& p : Smokes()) {
      test::HeadlessGame game;
      Entity* e = p.make(*game);
      const ParticleSystemId system = p.system(e);
      const Handle h = e->Self();
      game.Frames(10);
      // Both non-zero values used here must remove the smoke within one frame, with puffs still in
      // the air, unlike a stop, which lets them fade.
      game->g.g_ExitGame = exit;
      game.Frames(1);
      EXPECT_EQ(game->world.Get(h), nullptr) << p.what;
      EXPECT_FALSE(game->particles.Exists(system)) << p.what;
    }
  }
}

TEST(OpponentEffectsTest, DeathBurstsPlayOutAndGoWithTheirLastParticle) {
  struct Case {
    const char* what;
    std::function<std::pair<Entity*, ParticleSystemId>(Game&)> make;
    // The most frames the particles may last. The check allows one more, so 76 passes up to 77.
    int longest;
  };
  const Case cases[] = {
      {"ball death",
       [](Game& game) {
         auto* e = game.world.Create<ParticlesEnemyDie1>(200, 150);
         return std::make_pair(static_cast<Entity*>(e), e->system);
       },
       76},
      {"bullet death",
       [](Game& game) {
         auto* e = game.world.Create<ParticlesEnemyDie2>(200, 150);
         return std::make_pair(static_cast<Entity*>(e), e->system);
       },
       56},
  };
  for (const bool paused : {false, true}) {
    for (const Case& c : cases) {
      test::HeadlessGame game;
      // The player leaving does not cut a burst short.
      game->g.g_ExitGame = 1;
      // The two bursts are different types, so make returns the system's id beside the plain
      // entity pointer.
      auto [e, system] = c.make(*game);
      const Handle h = e->Self();
      // All 50 particles are there before any frame has run: creating the burst emits them at
      // once.
      ASSERT_EQ(game->particles.ParticleCount(system), 50) << c.what;
      for (const Particle& pt : game->particles.Particles(system)) {
        // Particle positions are relative to their system's origin, so the two are added to get
        // the place in the room.
        EXPECT_DOUBLE_EQ(game->particles.Origin(system).x + pt.x, 200) << c.what;
        EXPECT_DOUBLE_EQ(game->particles.Origin(system).y + pt.y, 150) << c.what;
      }
      EXPECT_EQ(game->particles.Depth(system), -2) << c.what;
      if (paused) game->world.Freeze(h, true);
      int frames = 0;
      while (game->particles.ParticleCount(system) > 0 && frames < 200) {
        game.Frames(1);
        ++frames;
      }
      // Rules out a burst that is wiped out early instead of playing; the upper bound alone would
      // let that pass.
      EXPECT_GT(frames, 10) << c.what;
      EXPECT_LE(frames, c.longest + 1) << c.what;
      if (paused) game->world.Freeze(h, false);
      // With the particles gone, the burst gets one frame to notice it and take its system along.
      game.Frames(1);
      EXPECT_EQ(game->world.Get(h), nullptr) << c.what;
      EXPECT_FALSE(game->particles.Exists(system)) << c.what;
    }
  }
}

}  // namespace
}  // namespace nubo
