// The fireball's fire trail: one trail and one hum however often the bonus is collected; it
// follows the first ball; it hides while a pause is prepared and while paused, and still burns
// when play resumes; it goes with its particles and its hum on the first frame after the bonus
// ends, when the player leaves the game, and its hum goes with the scene.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "effects/ParticlesRedStream.h"
#include "gameplay/Ball.h"

namespace nubo {
namespace {

struct TrailField {
  TrailField() {
    game->g.g_GameState = STATE_PLAY;
    game->g.g_BonusBallFireBallActive = 1;
    game->g.g_BonusBallFireBallTimer = 600;
  }
  Ball* BallAt(double x, double y) {
    Ball* b = game->world.Create<Ball>(x, y);
    b->dx = 3;
    b->dy = -4;
    b->bspd = 5;
    return b;
  }
  bool Humming() { return game->audio().IsSoundPlaying(game->Sound("snd_BonusFireBall")); }
  int HumCopies() {
    int n = 0;
    for (const VoiceInfo& v : game->audio().Voices())
      n += v.sound == game->Sound("snd_BonusFireBall");
    return n;
  }
  test::HeadlessGame game;
};

TEST(FireTrailTest, OneTrailAndOneHumFollowTheFirstBall) {
  TrailField f;
  Ball* first = f.BallAt(300, 500);
  f.BallAt(100, 600);
  ParticlesRedStream* trail = StartFireTrail(*f.game, f.game->world.Find<Ball>());
  EXPECT_EQ(trail->x, 300);
  EXPECT_EQ(trail->y, 500);
  EXPECT_EQ(StartFireTrail(*f.game, f.game->world.Find<Ball>()), trail)
      << "a second fireball keeps the trail burning";
  EXPECT_EQ(f.game->world.Count<ParticlesRedStream>(), 1);
  EXPECT_EQ(f.HumCopies(), 1);
  EXPECT_EQ(f.game->particles.Depth(trail->system), 0);
  f.game.Frames(10);
  EXPECT_EQ(trail->x, first->x);
  EXPECT_EQ(trail->y, first->y);
  const EmitterRegion r = f.game->particles.Region(trail->emitter);
  EXPECT_DOUBLE_EQ((r.x1 + r.x2) / 2, first->x);
  EXPECT_DOUBLE_EQ((r.y1 + r.y2) / 2, first->y);
  int newborn = 0;
  for (const Particle& p : f.game->particles.Particles(trail->system)) newborn += p.age == 1;
  EXPECT_EQ(newborn, 2);
}

TEST(FireTrailTest, ItGoesWithItsParticlesAndHumOnTheFirstFrameAfterTheBonusOrWhenThePlayerLeaves) {
  struct Case {
    const char* what;
    void (*end)(Globals&);
  };
  const Case cases[] = {
      {"bonus over", [](Globals& g) { g.g_BonusBallFireBallActive = 0; }},
      {"leaving the game", [](Globals& g) { g.g_ExitGame = 1; }},
  };
  for (const Case& c : cases) {
    TrailField f;
    f.BallAt(320, 500);
    ParticlesRedStream* trail = StartFireTrail(*f.game, f.game->world.Find<Ball>());
    const ParticleSystemId system = trail->system;
    f.game.Frames(30);
    ASSERT_TRUE(f.Humming()) << c.what;
    c.end(f.game->g);
    f.game.Frames(1);
    EXPECT_EQ(f.game->world.Count<ParticlesRedStream>(), 0) << c.what;
    EXPECT_FALSE(f.game->particles.Exists(system)) << c.what;
    EXPECT_EQ(f.game->particles.TotalParticles(), 0) << c.what;
    EXPECT_FALSE(f.Humming()) << c.what;
  }
}

TEST(FireTrailTest, HiddenThroughThePauseItStillBurnsWhenPlayResumes) {
  TrailField f;
  f.BallAt(320, 500);
  ParticlesRedStream* trail = StartFireTrail(*f.game, f.game->world.Find<Ball>());
  const Handle h = trail->Self();
  f.game.Frames(10);
  EXPECT_TRUE(f.game->particles.AutoDraw(trail->system));
  // The three frames of the pause request: the picture is taken without the flames.
  f.game->g.g_PauseGoToPause = 1;
  f.game.Frames(3);
  EXPECT_FALSE(f.game->particles.AutoDraw(trail->system));
  // The pause itself: everything frozen for a long while, the flames die out meanwhile.
  f.game->g.g_PauseGoToPause = 0;
  f.game->g.g_PauseGame = 1;
  f.game->world.FreezeAllExcept({});
  f.game.Frames(120);
  EXPECT_FALSE(f.game->particles.AutoDraw(trail->system));
  f.game->world.UnfreezeAll();
  f.game->g.g_PauseGame = 0;
  f.game.Frames(1);
  ASSERT_TRUE(f.game->world.Get(h)) << "the fireball still burns after the pause";
  EXPECT_TRUE(f.game->particles.AutoDraw(trail->system));
  EXPECT_GT(f.game->particles.ParticleCount(trail->system), 0);
  EXPECT_TRUE(f.Humming());
}

TEST(FireTrailTest, TheSceneEndStopsItsHum) {
  TrailField f;
  f.BallAt(320, 500);
  StartFireTrail(*f.game, f.game->world.Find<Ball>());
  f.game.Frames(5);
  f.game->world.EndScene();
  EXPECT_FALSE(f.Humming());
}

TEST(FireTrailTest, WithTheSoundsOffThereIsNoHum) {
  TrailField f;
  f.game->g.g_SFXOnOff = 0;
  f.BallAt(320, 500);
  StartFireTrail(*f.game, f.game->world.Find<Ball>());
  f.game.Frames(5);
  EXPECT_EQ(f.game->world.Count<ParticlesRedStream>(), 1);
  EXPECT_FALSE(f.Humming());
}

}  // namespace
}  // namespace nubo
