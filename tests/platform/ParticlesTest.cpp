/*
 * Steps a particle world frame by frame and compares counts, positions and recorded draw calls
 * with figures worked out by hand. The fixture gives a test its own seeded Random, world and first
 * system; the test adds types and emitters to that world, spawns with Create, Burst or Stream,
 * advances with Update or UpdateSystem, and then reads the particles back. Types, emitters and
 * systems are reached through ids, and the later tests check that an id whose target is gone stays
 * harmless even when its slot is used again. Drawing goes to a canvas that records its calls, and
 * the determinism test builds separate worlds of its own to compare runs by seed.
 */
#include "platform/Particles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace nubo {
namespace {

// A particle that stands still and lives `life` frames.
ParticleType Still(int life) {
  ParticleType t;
  // Equal ends leave nothing to chance, so a test can name the exact step at which the particle
  // dies. The other fields keep their defaults for the test to override.
  t.life = {life, life};
  return t;
}

class ParticlesTest : public ::testing::Test {
 protected:
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Update();
  }
  // For tests that follow a single particle. Callers ask again after a step instead of keeping the
  // reference, since an update may change what the system holds.
  const Particle& Only() {
    EXPECT_EQ(world.ParticleCount(system), 1);
    return world.Particles(system).front();
  }

  // The order of these three matters: members are built as declared, world takes random, and
  // system is created from world. The fixed seed makes a test that allows for chance come out the
  // same on every run.
  Random random{7};
  ParticleWorld world{random};
  ParticleSystemId system = world.CreateSystem();
};

TEST_F(ParticlesTest, BurstIsGoneAfterExactlyItsLife) {
  for (int life : {1, 2, 10}) {
    SCOPED_TRACE(life);
    // The world is shared by the three rounds. The counts of 25 hold because the particles of one
    // round are dead before the next burst.
    const ParticleTypeId type = world.CreateType(Still(life));
    const ParticleEmitterId emitter = world.CreateEmitter(system, {5, 5, 5, 5});
    world.Burst(emitter, type, 25);
    EXPECT_EQ(world.ParticleCount(system), 25);
    // For a life of 1 this makes no step at all, and the single step below must already remove the
    // burst.
    Steps(life - 1);
    EXPECT_EQ(world.ParticleCount(system), 25);
    Steps(1);
    EXPECT_EQ(world.ParticleCount(system), 0);
  }
}

// Effects come and go all through a game, a few at a time, some of them large bursts: the
// storage of a removed system goes with it, so what is held follows what is alive.
TEST_F(ParticlesTest, ARemovedSystemGivesItsStorageBack) {
  // A life of 1000 outlasts the one step made per effect, so particles cannot free their room by
  // dying; it has to come back through DestroySystem.
  const ParticleTypeId type = world.CreateType(Still(1000));
  const std::size_t before = world.ParticleRoom();
  for (int effect = 0; effect < 200; ++effect) {
    std::vector<ParticleSystemId> live;
    for (int k = 0; k < 3; ++k) {
      live.push_back(world.CreateSystem());
      // Spreads the bursts over sizes from 1 to 500 without using random numbers. Effect 13 makes
      // 482, 83 and 184 particles: 13 * 37 = 481, then 101 more for each k, modulo 500, plus 1.
      world.Create(live.back(), type, 0, 0, 1 + (effect * 37 + k * 101) % 500);
    }
    Steps(1);
    for (ParticleSystemId s : live) world.DestroySystem(s);
  }
  // Exact equality means that 600 systems come and gone leave no room behind, not even a little
  // per system.
  EXPECT_EQ(world.ParticleRoom(), before);
}

TEST_F(ParticlesTest, LivesCoverTheWholeRangeAndNoMore) {
  ParticleType t = Still(0);
  t.life = {3, 7};
  // With 500 particles over five possible lives, a step without a death would mean that a life in
  // the range was never drawn.
  world.Create(system, world.CreateType(t), 0, 0, 500);
  // The shortest life is 3, so two steps must not cost a single particle.
  Steps(2);
  EXPECT_EQ(world.ParticleCount(system), 500);
  // Some die at each step from 3 to 7, both ends included.
  for (int step = 3; step <= 7; ++step) {
    const int before = world.ParticleCount(system);
    Steps(1);
    EXPECT_LT(world.ParticleCount(system), before) << "step " << step;
  }
  EXPECT_EQ(world.ParticleCount(system), 0);
}

TEST_F(ParticlesTest, StreamAddsItsCountEveryStepUntilStopped) {
  const ParticleTypeId type = world.CreateType(Still(5));
  const ParticleEmitterId emitter = world.CreateEmitter(system);
  world.Stream(emitter, type, 3);
  EXPECT_EQ(world.ParticleCount(system), 0);  // streams start with the next step
  for (int k = 1; k <= 12; ++k) {
    Steps(1);
    // A batch is counted at the step that makes it and starts to age with the next one. The batch
    // of step 1 is thus seen after steps 1 to 5 and gone at step 6, just as three new ones arrive,
    // which holds the count at 15.
    EXPECT_EQ(world.ParticleCount(system), 3 * std::min(k, 5)) << "step " << k;
  }
  world.Stream(emitter, type, 0);
  // The batches of steps 8 to 12 are alive when the stream stops. Four steps on, at step 16, only
  // the batch of step 12 remains, and step 17 ends it.
  Steps(4);
  EXPECT_EQ(world.ParticleCount(system), 3);
  Steps(1);
  EXPECT_EQ(world.ParticleCount(system), 0);
}

TEST_F(ParticlesTest, NegativeStreamMakesOneParticleWithChanceOneInN) {
  struct Case {
    int count;
    int expected;  // over 4000 steps
    int tolerance;
  };
  // The expected number is 4000 / N. With N = 1 the chance is certain, so no tolerance is allowed;
  // the other two leave room for the spread of a random count.
  for (const Case c : {Case{-1, 4000, 0}, Case{-4, 1000, 150}, Case{-10, 400, 60}}) {
    SCOPED_TRACE(c.count);
    const ParticleSystemId s = world.CreateSystem();
    const ParticleEmitterId emitter = world.CreateEmitter(s);
    // A life of 1 means a particle is gone at the step after the one that made it, so the count
    // read after a step is what that step made and can simply be added up.
    world.Stream(emitter, world.CreateType(Still(1)), c.count);
    int made = 0;
    for (int i = 0; i < 4000; ++i) {
      // Steps this system alone, so the streams that earlier cases left running in their own
      // systems stand still.
      world.UpdateSystem(s);
      const int now = world.ParticleCount(s);  // the last step's particles have died
      ASSERT_LE(now, 1);
      made += now;
    }
    EXPECT_NEAR(made, c.expected, c.tolerance);
  }
}

TEST_F(ParticlesTest, ColourAndAlphaRunThroughThreeStepsOverLife) {
  const Colour c1{200, 0, 0}, c2{0, 100, 0}, c3{0, 0, 50};
  // A life of 21 is seen at ages 0 to 20, which puts the second colour at age 10, the exact
  // middle, and the third at the last visible age.
  ParticleType t = Still(21);
  t.colour = {c1, c2, c3};
  t.alpha = {1, 0.8, 0};
  world.Create(system, world.CreateType(t), 0, 0);
  struct Case {
    int age;
    Colour colour;
    double alpha;
  };
  // Each half of the life blends between two neighbouring values. Age 5 is midway through the
  // first half, so alpha is (1 + 0.8) / 2 = 0.9; age 15 is midway through the second, giving (0.8
  // + 0) / 2 = 0.4.
  const Case cases[] = {
      {0, c1, 1},    {5, MergeColour(c1, c2, 0.5), 0.9},
      {10, c2, 0.8}, {15, MergeColour(c2, c3, 0.5), 0.4},
      {20, c3, 0},  // the last frame it is seen
  };
  int age = 0;
  for (const Case& c : cases) {
    // One particle serves all the cases, so the step count is the difference in age and the cases
    // must stay in rising order of age.
    Steps(c.age - age);
    age = c.age;
    SCOPED_TRACE(age);
    const Particle& p = Only();
    EXPECT_EQ(p.age, c.age);
    EXPECT_EQ(p.colour, c.colour);
    EXPECT_NEAR(p.alpha, c.alpha, 1e-12);
  }
}

TEST_F(ParticlesTest, TypeChangesReachParticlesInFlight) {
  const ParticleTypeId type = world.CreateType(Still(10));
  world.Create(system, type, 0, 0);
  const Colour brick{12, 34, 56};
  // The edit comes after the particle was made. It shows up one step later because colour is
  // worked out from the type again as the particle ages, not fixed at birth.
  world.Type(type)->colour = {brick, brick, brick};
  Steps(1);
  EXPECT_EQ(Only().colour, brick);
}

TEST_F(ParticlesTest, MotionFollowsSpeedAndDirection) {
  struct Case {
    double speed, speed_increment, direction, direction_increment;
    int steps;
    double x, y;
  };
  // Directions are in degrees, turning from right to up, while y grows downwards. Increments take
  // effect before the move, so a speed of 1 rising by 0.5 first moves 1.5. In the slowing case the
  // moves are 1.5, 0.5, 0 and 0, which add up to 2. In the turning case the first move is already
  // at 90 degrees, and four moves close a square.
  const Case cases[] = {
      {3, 0, 0, 0, 4, 12, 0},     // right
      {3, 0, 90, 0, 4, 0, -12},   // up the screen
      {3, 0, 180, 0, 4, -12, 0},  // left
      {3, 0, 270, 0, 4, 0, 12},   // down
      {1, 0.5, 0, 0, 3, 6, 0},    // speeding up: 1.5 + 2 + 2.5
      {2.5, -1, 0, 0, 4, 2, 0},   // slowing down stops it rather than turning it back
      {1, 0, 0, 90, 4, 0, 0},     // turning: up, left, down, right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " direction " << c.direction);
    // Removes the last case's particle but keeps the system, so that Only finds exactly one.
    world.Clear(system);
    ParticleType t = Still(100);
    t.speed = {c.speed, c.speed, c.speed_increment};
    t.direction = {c.direction, c.direction, c.direction_increment};
    world.Create(system, world.CreateType(t), 0, 0);
    Steps(c.steps);
    EXPECT_NEAR(Only().x, c.x, 1e-9);
    EXPECT_NEAR(Only().y, c.y, 1e-9);
  }
}

TEST_F(ParticlesTest, GravityAccumulatesIntoTheMotion) {
  struct Case {
    double speed, direction, gravity, towards;
    double vx, vy;  // starting motion per step
    double gx, gy;  // gravity per step
  };
  const Case cases[] = {
      {0, 0, 0.5, 270, 0, 0, 0, 0.5},    // dropped: falls faster and faster
      {2, 0, 0.25, 90, 2, 0, 0, -0.25},  // thrown sideways under an upward pull
      {1, 270, 0.1, 0, 0, 1, 0.1, 0},    // falling and blown right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "towards " << c.towards);
    world.Clear(system);
    ParticleType t = Still(100);
    t.speed = {c.speed, c.speed};
    t.direction = {c.direction, c.direction};
    t.gravity = {c.gravity, c.towards};
    world.Create(system, world.CreateType(t), 0, 0);
    for (int k = 1; k <= 20; ++k) {
      Steps(1);
      // Gravity joins the motion before the move, so step k moves k times the pull and the total
      // is 1 + 2 + ... + k. After 3 steps that is 6, and a pull of 0.5 has moved the particle by
      // 3.
      const double pulled = k * (k + 1) / 2.0;
      EXPECT_NEAR(Only().x, c.vx * k + c.gx * pulled, 1e-9) << "step " << k;
      EXPECT_NEAR(Only().y, c.vy * k + c.gy * pulled, 1e-9) << "step " << k;
    }
    // The motion now points where the particle goes, for types drawn along it.
    const double vx = c.vx + 20 * c.gx, vy = c.vy + 20 * c.gy;
    EXPECT_NEAR(Only().speed, std::hypot(vx, vy), 1e-9);
    // The minus sign turns downward y into upward angles, and adding 360 before fmod brings the
    // result into 0 to 360. Dropped at 0.5 per step, vy is 10 after 20 steps; atan2 gives -90
    // degrees and the result is 270.
    EXPECT_NEAR(Only().direction,
                std::fmod(std::atan2(-vy, vx) * 180 / std::numbers::pi + 360, 360), 1e-9);
  }
}

TEST_F(ParticlesTest, WiggleShimmersAboutTheCourseWithoutDrifting) {
  ParticleType t = Still(1000);
  // The four values are the lowest and highest start, the increment per step and the wiggle. With
  // equal starts and no increment, whatever changes on screen comes from the wiggle alone.
  t.size = {1, 1, 0, 0.2};
  t.speed = {1, 1, 0, 0.5};
  t.direction = {0, 0, 0, 10};
  world.Create(system, world.CreateType(t), 0, 0);
  bool above = false, below = false;
  for (int k = 1; k <= 300; ++k) {
    Steps(1);
    const Particle& p = Only();
    // The wiggle goes into the shown value and leaves the stored size and speed untouched. Were it
    // added to them, it would pile up and the particle would drift off course.
    EXPECT_EQ(p.size, 1);
    EXPECT_EQ(p.speed, 1);
    EXPECT_GE(p.shown_size, 0.8);
    EXPECT_LE(p.shown_size, 1.2);
    // Shown sizes must at some time pass half the wiggle on both sides; a wiggle that stays at
    // zero or leans one way would keep within the limits above and still fail here.
    above |= p.shown_size > 1.1;
    below |= p.shown_size < 0.9;
    // The limits are the slowest and fastest possible course: a speed of 0.5 to 1.5 and a
    // direction at most 10 degrees off. A step therefore gains about 0.49 to 1.5 in x and strays
    // at most about 0.26 in y.
    EXPECT_GE(p.x, 0.5 * std::cos(10 * std::numbers::pi / 180) * k - 1e-9);
    EXPECT_LE(p.x, 1.5 * k + 1e-9);
    EXPECT_LE(std::abs(p.y), 1.5 * std::sin(10 * std::numbers::pi / 180) * k + 1e-9);
  }
  EXPECT_TRUE(above && below);
}

TEST_F(ParticlesTest, OrientationTurnsAndCanFollowTheDirection) {
  struct Case {
    bool relative;
    double gravity;
    double at_birth, after_two;
  };
  // Orientation grows by 5 per step, so 10 becomes 20 after two. Relative, it is added to the
  // direction: 30 + 20 = 50, or 270 + 20 = 290 once gravity alone moves the particle and has
  // turned its direction.
  const Case cases[] = {
      {false, 0, 10, 20},
      {true, 0, 40, 50},   // direction 30 + orientation
      {true, 5, 40, 290},  // falling: the direction turns to 270
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "relative " << c.relative << " gravity " << c.gravity);
    world.Clear(system);
    ParticleType t = Still(100);
    t.direction = {30, 30};
    t.orientation = {10, 10, 5};
    t.orientation_relative = c.relative;
    t.gravity = {c.gravity, 270};
    world.Create(system, world.CreateType(t), 0, 0);
    // Checked before any step, because a new particle can be drawn at once and must already have
    // its angle.
    EXPECT_NEAR(Only().shown_angle, c.at_birth, 1e-9);
    Steps(2);
    EXPECT_NEAR(Only().shown_angle, c.after_two, 1e-9);
  }
}

TEST_F(ParticlesTest, EmittersPlaceEveryParticleInsideTheirRegion) {
  // Region centre (120, 230), half-width 20, half-height 30; u, v are offsets in half-sizes.
  struct Shape {
    EmitterShape shape;
    const char* name;
    // Halving both sizes of a flat region leaves a quarter of its area, hence 0.25. A line has one
    // dimension, so half its reach holds half its particles.
    double uniform_centre;  // share of uniform particles within half the region's reach
  };
  const Shape shapes[] = {
      {EmitterShape::Box, "box", 0.25},
      {EmitterShape::Ellipse, "ellipse", 0.25},
      {EmitterShape::Diamond, "diamond", 0.25},
      {EmitterShape::Line, "line", 0.5},
  };
  const EmitterDistribution distributions[] = {EmitterDistribution::Uniform,
                                               EmitterDistribution::Gaussian,
                                               EmitterDistribution::InverseGaussian};
  const ParticleTypeId type = world.CreateType(Still(10));
  for (const Shape& s : shapes) {
    for (const EmitterDistribution d : distributions) {
      SCOPED_TRACE(testing::Message() << s.name << " distribution " << static_cast<int>(d));
      world.Clear(system);
      const ParticleEmitterId emitter =
          world.CreateEmitter(system, {100, 200, 140, 260, s.shape, d});
      world.Burst(emitter, type, 3000);
      // Destroying the emitter leaves the particles it made, which are read below.
      world.DestroyEmitter(emitter);
      int central = 0;
      double reach_max = 0;
      for (const Particle& p : world.Particles(system)) {
        // The particle at (130, 245) has u = v = 0.5. Its reach is 0.5 in a box, about 0.71 in an
        // ellipse and 1 in a diamond, where it sits on the rim.
        const double u = (p.x - 120) / 20, v = (p.y - 230) / 30;
        double reach = 0;  // 1 on the region's rim
        switch (s.shape) {
          case EmitterShape::Box:
            reach = std::max(std::abs(u), std::abs(v));
            break;
          case EmitterShape::Ellipse:
            reach = std::hypot(u, v);
            break;
          case EmitterShape::Diamond:
            reach = std::abs(u) + std::abs(v);
            break;
          case EmitterShape::Line:
            // The line runs from the first corner of the region to the second, so both offsets
            // must be equal along it.
            ASSERT_NEAR(u, v, 1e-9) << "off the line";
            reach = std::abs(u);
            break;
        }
        ASSERT_LE(reach, 1 + 1e-9) << "at " << p.x << ", " << p.y;
        central += reach < 0.5;
        reach_max = std::max(reach_max, reach);
      }
      const double share = central / 3000.0;
      EXPECT_GT(reach_max, 0.9);  // the region is filled, not just its centre
      // For the flat shapes the uniform share must lie between 0.21 and 0.29, the Gaussian one
      // above 0.45 and the inverse one below 0.17. The gaps between these bands keep one
      // distribution from passing as another.
      switch (d) {
        case EmitterDistribution::Uniform:
          EXPECT_NEAR(share, s.uniform_centre, 0.04);
          break;
        case EmitterDistribution::Gaussian:
          EXPECT_GT(share, s.uniform_centre + 0.2);
          break;
        case EmitterDistribution::InverseGaussian:
          EXPECT_LT(share, s.uniform_centre - 0.08);
          break;
      }
    }
  }
}

// Builds its own Random and world, so the seed is the only thing that differs between calls. Wide
// ranges, wiggles and both ways of emitting make many random draws, and a change in their number
// or order would show in the result.
std::vector<double> ScriptedRun(std::uint64_t seed) {
  Random random(seed);
  ParticleWorld world(random);
  const ParticleSystemId system = world.CreateSystem();
  ParticleType t;
  t.life = {10, 40};
  t.size = {0.2, 0.7, -0.01, 0.1};
  t.speed = {0.5, 2, 0.05, 0.5};
  t.direction = {0, 359, 1, 8};
  t.orientation = {0, 359, 2, 6};
  t.gravity = {0.05, 270};
  const ParticleTypeId type = world.CreateType(t);
  const ParticleEmitterId burst = world.CreateEmitter(
      system, {-30, -30, 30, 30, EmitterShape::Ellipse, EmitterDistribution::Gaussian});
  const ParticleEmitterId stream = world.CreateEmitter(
      system, {-60, 0, 60, 0, EmitterShape::Line, EmitterDistribution::InverseGaussian});
  world.Burst(burst, type, 40);
  world.Stream(stream, type, -3);
  // Thirty steps fall inside the life range of 10 to 40, so the state is taken after deaths and
  // new arrivals have mixed.
  for (int i = 0; i < 30; ++i) world.Update();
  std::vector<double> state;
  for (const Particle& p : world.Particles(system)) {
    state.insert(state.end(),
                 {p.x, p.y, p.shown_size, p.shown_angle, p.alpha, static_cast<double>(p.life)});
  }
  return state;
}

TEST(ParticlesDeterminism, SameSeedGivesTheSameParticles) {
  const std::vector<double> first = ScriptedRun(42);
  // Two empty results would be equal too, and the comparison below would then prove nothing.
  EXPECT_FALSE(first.empty());
  // Compared without a tolerance: the same seed must give the same numbers to the last bit.
  EXPECT_EQ(first, ScriptedRun(42));
  EXPECT_NE(first, ScriptedRun(43));
}

TEST_F(ParticlesTest, StaleSystemIdsDoNothing) {
  const ParticleTypeId type = world.CreateType(Still(10));
  const ParticleEmitterId emitter = world.CreateEmitter(system, {0, 0, 10, 10});
  world.Burst(emitter, type, 5);
  world.DestroySystem(system);
  EXPECT_FALSE(world.Exists(system));
  EXPECT_FALSE(world.Exists(emitter));  // emitters go with their system
  EXPECT_EQ(world.ParticleCount(system), 0);
  EXPECT_TRUE(world.Particles(system).empty());
  EXPECT_EQ(world.TotalParticles(), 0);

  // The slot is taken again; the old ids must not reach the new system.
  const ParticleSystemId fresh = world.CreateSystem(3);
  // The rest of the test means something only if the new system sits in the old slot. The ids must
  // still differ, so the index alone does not decide whether an id is valid.
  ASSERT_EQ(fresh.index, system.index);
  EXPECT_NE(fresh, system);
  // These calls all go through ids of the destroyed system or its emitter. A check on the index
  // alone would let them reach the new system, which must keep its depth of 3, its origin and its
  // empty state.
  world.Create(system, type, 0, 0, 4);
  world.Burst(emitter, type, 4);
  world.SetOrigin(system, 50, 50);
  world.SetDepth(system, 9);
  world.Clear(system);
  world.UpdateSystem(system);
  EXPECT_EQ(world.ParticleCount(fresh), 0);
  EXPECT_EQ(world.Depth(fresh), 3);
  EXPECT_EQ(world.Origin(fresh).x, 0);
  world.Create(fresh, type, 0, 0, 2);
  // Destroying through the old id a second time must not take the new owner of the slot with it.
  world.DestroySystem(system);
  EXPECT_TRUE(world.Exists(fresh));
  EXPECT_EQ(world.ParticleCount(fresh), 2);
}

TEST_F(ParticlesTest, DestroyedTypesAndEmittersStopAtOnce) {
  const ParticleTypeId type = world.CreateType(Still(10));
  const ParticleTypeId other = world.CreateType(Still(10));
  const ParticleEmitterId emitter = world.CreateEmitter(system);
  world.Create(system, other, 0, 0, 2);
  world.Stream(emitter, type, 3);
  Steps(2);
  // Two particles of the other type plus two steps of three from the stream.
  ASSERT_EQ(world.ParticleCount(system), 8);

  world.DestroyType(type);
  EXPECT_EQ(world.Type(type), nullptr);
  // No step lies between DestroyType and this count, so the particles go in the call itself and
  // none is left pointing at a missing type.
  EXPECT_EQ(world.ParticleCount(system), 2);  // only the other type's are left
  Steps(1);
  EXPECT_EQ(world.ParticleCount(system), 2);  // the stream of a dead type makes nothing
  const ParticleTypeId reused = world.CreateType(Still(10));
  ASSERT_EQ(reused.index, type.index);
  // The slot is in use again here, so only telling the old id from the new one keeps these five
  // from being made with the new type.
  world.Create(system, type, 0, 0, 5);
  EXPECT_EQ(world.ParticleCount(system), 2);

  // The stream is set to a valid type and its emitter destroyed before the next step, so a
  // particle made after this could only come from the dead emitter.
  world.Stream(emitter, reused, 1);
  world.DestroyEmitter(emitter);
  world.Burst(emitter, reused, 5);
  Steps(1);
  EXPECT_EQ(world.ParticleCount(system), 2);
}

TEST_F(ParticlesTest, DestroyAllLeavesEveryIdStale) {
  const ParticleTypeId type = world.CreateType(Still(10));
  const ParticleSystemId second = world.CreateSystem();
  world.Create(system, type, 0, 0, 3);
  world.Create(second, type, 0, 0, 4);
  EXPECT_EQ(world.TotalParticles(), 7);
  world.DestroyAll();
  EXPECT_EQ(world.TotalParticles(), 0);
  EXPECT_FALSE(world.Exists(system));
  EXPECT_FALSE(world.Exists(second));
  EXPECT_EQ(world.Type(type), nullptr);
  EXPECT_TRUE(world.SystemsByDepth().empty());
}

TEST_F(ParticlesTest, AutomaticUpdateCanBeTurnedOff) {
  const ParticleTypeId type = world.CreateType(Still(2));
  const ParticleSystemId manual = world.CreateSystem();
  world.SetAutoUpdate(manual, false);
  world.Create(system, type, 0, 0, 1);
  world.Create(manual, type, 0, 0, 1);
  // Five updates would end a life of 2 twice over. The manual particle does not age in them, so it
  // takes exactly two calls of its own to end it.
  Steps(5);
  EXPECT_EQ(world.ParticleCount(system), 0);
  EXPECT_EQ(world.ParticleCount(manual), 1);
  world.UpdateSystem(manual);
  world.UpdateSystem(manual);
  EXPECT_EQ(world.ParticleCount(manual), 0);
}

TEST_F(ParticlesTest, SystemsAreListedDeepestFirstWithTiesInCreationOrder) {
  world.SetDepth(system, 0);
  const ParticleSystemId a = world.CreateSystem(5);
  const ParticleSystemId hidden = world.CreateSystem(7);
  const ParticleSystemId b = world.CreateSystem(-2);
  const ParticleSystemId gone = world.CreateSystem(1);
  const ParticleSystemId c = world.CreateSystem(5);
  world.SetAutoDraw(hidden, false);
  world.DestroySystem(gone);
  // A new system in a recycled slot still ties after the older ones.
  const ParticleSystemId d = world.CreateSystem(5);
  // The new system sits in a slot first taken before c was made. Breaking ties by slot would list
  // it ahead of c; the order expected below has it last among those of depth 5.
  ASSERT_EQ(d.index, gone.index);
  std::vector<ParticleSystemId> order;
  for (const ParticleSystemDepth& s : world.SystemsByDepth()) {
    order.push_back(s.system);
    EXPECT_EQ(s.depth, world.Depth(s.system));
  }
  // The system with automatic drawing turned off is missing from the list although it is deepest
  // and still exists.
  EXPECT_EQ(order, (std::vector<ParticleSystemId>{a, c, d, system, b}));
}

// Records what a system draws.
struct FakeCanvas {
  struct Call {
    std::string what;  // "sprite", "rect", "additive", "normal"
    double x = 0, y = 0, xs = 0, ys = 0, angle = 0, frame = 0;
    Colour colour;
    double alpha = 0;
  };
  bool Drawing() const { return drawing; }
  Blend CurrentBlend() const { return blend; }
  // Records a call even when the mode stays the same, so a needless switch would show up in the
  // list.
  void SetBlend(Blend b) {
    blend = b;
    Call c;
    c.what = b == Blend::Additive ? "additive" : "normal";
    calls.push_back(c);
  }
  void DrawSprite(SpriteId, double frame, double x, double y, double xs, double ys, double angle,
                  Colour tint, double alpha) {
    calls.push_back({"sprite", x, y, xs, ys, angle, frame, tint, alpha});
  }
  // A batch is recorded copy by copy, as the one-by-one calls it stands for.
  void DrawSprites(SpriteId id, std::span<const Graphics::SpriteCopy> copies) {
    for (const auto& c : copies)
      DrawSprite(id, c.frame, c.x, c.y, c.xscale, c.yscale, c.angle, c.tint, c.alpha);
    ++batches;
  }
  void DrawRect(double x1, double y1, double x2, double y2, Colour colour, double alpha) {
    // A rectangle is kept as centre and side lengths, to be compared with a particle's position
    // and size. Corners (1, 2) and (5, 10) become x 3, y 6, xs 4 and ys 8.
    calls.push_back({"rect", (x1 + x2) / 2, (y1 + y2) / 2, x2 - x1, y2 - y1, 0, 0, colour, alpha});
  }
  // Every sprite id gets the same info, so a test describes its sprite by setting info before it
  // draws.
  const SpriteInfo& Sprite(SpriteId) const { return info; }

  bool drawing = true;
  Blend blend = Blend::Normal;
  SpriteInfo info;
  std::vector<Call> calls;
  int batches = 0;
};

TEST_F(ParticlesTest, DrawingAddsTheOriginAndSwitchesBlendingPerType) {
  ParticleType glow = Still(10);
  glow.shape = 3;
  glow.size = {2, 2};
  glow.xscale = 0.5;
  glow.yscale = 3;
  glow.orientation = {25, 25};
  glow.additive = true;
  glow.colour = {kRed, kRed, kRed};
  glow.alpha = {0.4, 0.4, 0.4};
  ParticleType plain = Still(10);
  plain.size = {0.5, 0.5};
  const ParticleTypeId g = world.CreateType(glow), p = world.CreateType(plain);
  // The additive type is put on both sides of the plain one. Particles keep their creation order
  // when drawn, so blending has to switch on, off and on again, and end as it was found.
  world.Create(system, g, 1, 2);
  world.Create(system, p, 3, 4);
  world.Create(system, g, 5, 6);
  world.SetOrigin(system, 100, 200);

  FakeCanvas canvas;
  world.DrawOn(canvas, system);
  std::vector<std::string> what;
  for (const auto& c : canvas.calls) what.push_back(c.what);
  EXPECT_EQ(what, (std::vector<std::string>{"additive", "sprite", "normal", "rect", "additive",
                                            "sprite", "normal"}));
  // Stops the test here if calls are missing, as the lines below index into the list.
  ASSERT_EQ(canvas.calls.size(), 7u);
  const auto& sprite = canvas.calls[1];
  EXPECT_EQ(sprite.x, 101);
  EXPECT_EQ(sprite.y, 202);
  // The drawn scale is the particle's size times the type's scale: 2 * 0.5 = 1 across and 2 * 3 =
  // 6 down.
  EXPECT_EQ(sprite.xs, 1);
  EXPECT_EQ(sprite.ys, 6);
  EXPECT_EQ(sprite.angle, 25);
  EXPECT_EQ(sprite.colour, kRed);
  EXPECT_EQ(sprite.alpha, 0.4);
  const auto& rect = canvas.calls[3];  // no picture: a square centred on the particle
  EXPECT_EQ(rect.x, 103);
  EXPECT_EQ(rect.y, 204);
  // A size of 0.5 halves the side of the plain square.
  EXPECT_EQ(rect.xs, kParticlePrimitiveSide / 2);
  EXPECT_EQ(rect.ys, kParticlePrimitiveSide / 2);
  EXPECT_EQ(canvas.calls[5].x, 105);

  // Moving the origin carries the particles already in flight.
  world.SetOrigin(system, 0, 0);
  canvas.calls.clear();
  world.DrawOn(canvas, system);
  // The origin is added while drawing and not stored in the particle, so the one made at x = 1 is
  // now drawn at 1 instead of 101.
  EXPECT_EQ(canvas.calls[1].x, 1);

  canvas.calls.clear();
  // A canvas that is not drawing must not even get a blend change.
  canvas.drawing = false;
  world.DrawOn(canvas, system);
  EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(ParticlesTest, RandomFramesAreWholeFramesOfTheSprite) {
  ParticleType t = Still(10);
  t.shape = 0;
  t.frames = ParticleFrames::Random;
  world.Create(system, world.CreateType(t), 0, 0, 200);
  FakeCanvas canvas;
  // The particles exist before any canvas does, so the number of frames becomes known only at
  // drawing; the random choice has to fit whatever count is found then.
  canvas.info.frames = 4;
  world.DrawOn(canvas, system);
  std::vector<int> seen(4);
  for (const auto& c : canvas.calls) {
    ASSERT_EQ(c.frame, std::floor(c.frame));
    ASSERT_GE(c.frame, 0);
    ASSERT_LT(c.frame, 4);
    ++seen[static_cast<int>(c.frame)];
  }
  // An even spread gives about 50 of the 200 to each frame, so more than 20 leaves wide room for
  // chance and still catches a frame that is hardly ever picked.
  for (int n : seen) EXPECT_GT(n, 20);
}

}  // namespace
}  // namespace nubo
