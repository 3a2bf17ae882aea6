// Bricks: the hit rules of every kind, the bomb's chain, the electric row, the bottom limit and
// its penalty, the boss clear's flight, and destruction that runs once and only when it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "TraceLog.h"
#include "WholeGame.h"
#include "effects/ParticlesBrickBombExplode.h"
#include "effects/ParticlesBrickBreak.h"
#include "gameplay/Brick.h"
#include "gameplay/BrickElectroEffect.h"
#include "gameplay/ParticlesBrickScore.h"
#include "gameplay/Wall.h"

namespace nubo {
namespace {

// Gives a test its own whole game, already in play, and short ways to place a brick by its code
// and to ask whether one covers a point. Tests drive bricks in two ways: by calling their hit
// methods directly, with results checked before a frame runs, or by changing the game state and
// stepping frames. Tables of cases build a fresh game per case instead of using this one, so score
// and statistics start again from zero.
class BrickTest : public ::testing::Test {
 protected:
  void SetUp() override { g().g_GameState = STATE_PLAY; }
  Globals& g() { return game->g; }
  Brick* Make(int code, double x, double y) { return GameNuboChooseBrick(*game, code, x, y); }
  // A point query at a brick's centre, so it tells whether some brick is there, not which one.
  bool Stands(double x, double y) { return game->world.AtPoint<Brick>(x, y) != nullptr; }
  test::WholeGame game;
};

TEST_F(BrickTest, EveryKindFollowsItsHitRule) {
  // 'b' a ball hit, 'u' a bullet hit. `breaks_at` is the hit that destroys it (0: never).
  struct Case {
    const char* what;
    int code;
    // The hits run left to right, and the score follows the one that breaks the brick: silver hit
    // "bu" gives 25, "ub" gives 100.
    std::string hits;
    int breaks_at;
    long long score;
  };
  const Case cases[] = {
      {"plain by the ball", 1, "b", 1, 100},
      {"plain by a bullet", 8, "u", 1, 25},
      {"silver, two balls", BRICK_SILVER, "bb", 2, 100},
      {"silver, ball then bullet", BRICK_SILVER, "bu", 2, 25},
      {"silver, bullet then ball", BRICK_SILVER, "ub", 2, 100},
      {"silver, two bullets", BRICK_SILVER, "uu", 2, 25},
      {"gold", BRICK_GOLD, "bbbbbuuuuubbbbb", 0, 0},
      {"bomb by the ball", BRICK_BOMB, "b", 1, 100},
      {"bomb by a bullet", BRICK_BOMB, "u", 1, 25},
      {"electric by the ball", BRICK_ELECTRIC, "b", 1, 100},
      {"spinner, four bullets", BRICK_SPINNER, "uuuu", 0, 0},
      {"spinner, five bullets", BRICK_SPINNER, "uuuuu", 5, 25},
      {"spinner releasing the ball", BRICK_SPINNER, "b", 1, 100},
  };
  for (const Case& c : cases) {
    test::WholeGame fresh;
    fresh->g.g_GameState = STATE_PLAY;
    Brick* b = GameNuboChooseBrick(*fresh, c.code, 320, 200);
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
      // Together with breaks_at this pins the exact hit: a brick that goes too early fails here on
      // its next hit, and one that outlasts its last hit fails the check after the loop.
      ASSERT_TRUE(b->Alive()) << c.what << ": gone before hit " << i + 1;
      if (c.hits[i] == 'b')
        b->HitByBall();
      else
        b->HitByBullet();
      if (static_cast<int>(i) + 1 == c.breaks_at) break;
    }
    EXPECT_EQ(!b->Alive(), c.breaks_at != 0) << c.what;
    EXPECT_EQ(fresh->g.g_Score, c.score) << c.what;
    EXPECT_EQ(fresh.stats.bricks_destroyed, c.breaks_at != 0 ? 1 : 0) << c.what;
    // Hitting what is already gone changes nothing.
    if (!b->Alive()) {
      // No frame has run since the brick went, so b can still be called here. Both kinds of hit
      // must leave the score and the count as they were.
      b->HitByBall();
      b->HitByBullet();
      EXPECT_EQ(fresh->g.g_Score, c.score) << c.what;
      EXPECT_EQ(fresh.stats.bricks_destroyed, 1) << c.what;
    }
  }
}

TEST_F(BrickTest, SilverAndGoldShineOncePerHitAndSettleOnTheirFirstFrame) {
  Brick* gold = Make(BRICK_GOLD, 320, 200);
  Brick* silver = Make(BRICK_SILVER, 320, 300);
  // Unhit bricks must hold their first picture, so these frames come before the hits.
  game.Frames(5);
  EXPECT_EQ(gold->image_index, 0);
  gold->HitByBall();
  silver->HitByBullet();
  game.Frames(2);
  // Compared with a tolerance because the picture index is a sum of fractional steps.
  EXPECT_NEAR(gold->image_index, 0.8, 1e-9);
  EXPECT_NEAR(silver->image_index, 0.8, 1e-9);
  // Long enough for the shine to run out. The index must then be exactly 0, not just near it, and
  // a second round must not have begun.
  game.Frames(30);
  EXPECT_EQ(gold->image_index, 0);
  EXPECT_EQ(silver->image_index, 0);
  EXPECT_EQ(gold->shine, 0);
}

TEST_F(BrickTest, ABombTakesItsEightNeighboursAndNothingFurther) {
  // A ring of neighbours, one of them gold, and bricks just out of reach.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx || dy) Make(dx == 1 && dy == 0 ? BRICK_GOLD : 3, 320 + 64 * dx, 200 + 32 * dy);
  // Cells are 64 wide and 32 high, so these two lie two columns to the right and two rows up, one
  // cell outside the ring.
  Make(1, 320 + 128, 200);
  Make(1, 320, 200 - 64);
  test::TraceLog trace(*game);
  Brick* bomb = Make(BRICK_BOMB, 320, 200);
  bomb->HitByBall();

  // No frame has run since the hit: the bomb clears its ring within the HitByBall call. Of eleven
  // bricks, the two out of reach are left.
  EXPECT_EQ(game->world.Count<Brick>(), 2);
  EXPECT_TRUE(Stands(320 + 128, 200));
  EXPECT_TRUE(Stands(320, 200 - 64));
  // Nine bricks at 100 each, the bomb and the gold one included, although gold withstands direct
  // hits.
  EXPECT_EQ(g().g_Score, 900);
  EXPECT_EQ(g().g_ScoreAdd, (std::deque<long long>(9, 100)));
  EXPECT_EQ(game->world.Count<ParticlesBrickScore>(), 9);
  EXPECT_EQ(game->world.Count<ParticlesBrickBombExplode>(), 1);
  EXPECT_EQ(game->world.Count<ParticlesBrickBreak>(), 8);  // the bomb itself has none
  EXPECT_TRUE(game->audio().IsSoundPlaying(game->Sound("snd_BrickBomb")));
  const auto events = trace.Events("brick_destroyed");
  ASSERT_EQ(events.size(), 9u);
  // The bomb reports its own destruction before those of its neighbours, so the first event
  // carries the ball as its cause.
  EXPECT_NE(events[0].find("\"code\":11"), std::string::npos);
  EXPECT_NE(events[0].find("\"by\":\"ball\""), std::string::npos);
  for (std::size_t i = 1; i < events.size(); ++i)
    EXPECT_NE(events[i].find("\"by\":\"bomb\""), std::string::npos) << events[i];
}

TEST_F(BrickTest, BombsSetEachOtherOffAndEveryBrickGoesOnce) {
  // Two bombs side by side in a row of five, and one more brick in reach only of the second.
  Make(2, 192, 200);
  Brick* first = Make(BRICK_BOMB, 256, 200);
  // The two bombs lie in each other's reach, so the second blast covers the first bomb again. A
  // brick that could be destroyed twice would show up in the counts below.
  Make(BRICK_BOMB, 320, 200);
  Make(2, 384, 200);
  Make(2, 384, 232);
  Make(2, 448, 200);  // two cells from the second bomb: it stays
  test::TraceLog trace(*game);
  first->HitByBullet();

  EXPECT_EQ(game->world.Count<Brick>(), 1);
  EXPECT_TRUE(Stands(448, 200));
  EXPECT_EQ(game.stats.bricks_destroyed, 5);
  EXPECT_EQ(g().g_ScoreAdd.size(), 5u);
  EXPECT_EQ(g().g_Score, 25 + 4 * 100);  // only the first was shot
  EXPECT_EQ(game->world.Count<ParticlesBrickBombExplode>(), 2);
  std::map<std::string, int> per_brick;
  for (const std::string& e : trace.Events("brick_destroyed")) {
    // The key is the event's text from the x field up to the cause. Two of the bricks share x =
    // 384 and differ in y, so five keys come out only if the cut takes in more than x.
    const std::size_t at = e.find("\"x\":");
    per_brick[e.substr(at, e.find(",\"by\"") - at)]++;
  }
  EXPECT_EQ(per_brick.size(), 5u);
  for (const auto& [where, n] : per_brick) EXPECT_EQ(n, 1) << where;
}

TEST_F(BrickTest, TheElectricRowBreaksItsRowForItsLifeInPlay) {
  // Column 4 is left free because 64 + 64 * 4 = 320 is where the electric brick goes.
  for (int c = 0; c < kWallColumns; ++c)
    if (c != 4) Make(c == 1 ? BRICK_GOLD : 5, 64 + 64 * c, 200);
  Make(5, 320, 168);
  Make(5, 320, 232);
  Brick* electric = Make(BRICK_ELECTRIC, 320, 200);
  electric->HitByBall();
  auto* strip = game->world.Find<BrickElectroEffect>();
  ASSERT_NE(strip, nullptr);
  // The strip starts at the wall's left edge, half a brick left of the first column's centre (64 -
  // 32), and 5 above the row's centre line.
  EXPECT_EQ(strip->x, 32);
  EXPECT_EQ(strip->y, 195);
  EXPECT_TRUE(game->audio().IsSoundPlaying(game->Sound("snd_BrickElectric")));

  // The row falls to the strip, not to the hit itself, so the strip gets a frame before the bricks
  // are counted.
  game.Frames(1);
  EXPECT_EQ(game->world.Count<Brick>(), 2);  // gold falls too; the rows above and below stand
  EXPECT_TRUE(Stands(320, 168));
  EXPECT_TRUE(Stands(320, 232));
  EXPECT_EQ(g().g_Score, 900);

  // Out of play nothing breaks; back in play a brick that comes into the strip does.
  g().g_GameState = STATE_SERVE;
  Make(1, 64, 200);
  game.Frames(5);
  EXPECT_TRUE(Stands(64, 200));
  g().g_GameState = STATE_PLAY;
  game.Frames(1);
  EXPECT_FALSE(Stands(64, 200));

  // It lives 0.5 s and one frame: 31 frames after its creation it is gone.
  game.Frames(23);
  // The frames so far are 1 + 5 + 1 + 23 = 30. The five spent in the serving state count too, so
  // the strip ages even while it breaks nothing.
  EXPECT_TRUE(game->world.Exists<BrickElectroEffect>());
  game.Frames(1);
  EXPECT_FALSE(game->world.Exists<BrickElectroEffect>());
  // Same row as before, in play again: with the strip gone, a new brick there must stand.
  Make(1, 128, 200);
  game.Frames(1);
  EXPECT_TRUE(Stands(128, 200));
}

TEST_F(BrickTest, TheBottomLimitRemovesBricksWithAPenaltyOnlyFromAHundred) {
  struct Case {
    const char* what;
    int code;
    double y;
    // The penalty of 100 is taken only if the score can bear it: 100 falls to 0, while 50 stays 50
    // and no spark appears.
    long long score_before, score_after;
    int sparks, fragments;
  };
  const Case cases[] = {
      {"just above", 1, 703, 500, 500, 0, 0},
      {"at the limit, score 50", 1, 704, 50, 50, 0, 1},
      {"at the limit, score 100", 1, 704, 100, 0, 1, 1},
      {"far below", 4, 900, 1000, 900, 1, 1},
      {"a bomb", BRICK_BOMB, 704, 500, 400, 1, 0},
      {"an electric brick", BRICK_ELECTRIC, 704, 500, 400, 1, 1},
  };
  for (const Case& c : cases) {
    test::WholeGame fresh;
    fresh->g.g_GameState = STATE_PLAY;
    fresh->g.g_Score = c.score_before;
    // A neighbour that must survive. The cap at 672 keeps it above the limit at 704 even when the
    // tested brick is at 900; for a brick at 704 it is the cell directly above, within a bomb's
    // reach.
    Brick* above = GameNuboChooseBrick(*fresh, 1, 320, std::min(c.y - 32, 672.0));
    GameNuboChooseBrick(*fresh, c.code, 320, c.y);
    test::TraceLog trace(*fresh);
    fresh.Frames(1);
    const bool removed = c.y >= 704;
    EXPECT_EQ(fresh->world.Count<Brick>(), removed ? 1 : 2) << c.what;
    EXPECT_TRUE(above->Alive()) << c.what;  // no bomb goes off at the limit
    EXPECT_EQ(fresh->g.g_Score, c.score_after) << c.what;
    EXPECT_EQ(fresh->world.Count<ParticlesBrickScore>(), c.sparks) << c.what;
    EXPECT_EQ(fresh->world.Count<ParticlesBrickBreak>(), c.fragments) << c.what;
    EXPECT_FALSE(fresh->world.Exists<ParticlesBrickBombExplode>()) << c.what;
    EXPECT_FALSE(fresh->world.Exists<BrickElectroEffect>()) << c.what;
    // Without a penalty the list may be empty, and back() on an empty deque is undefined.
    if (c.sparks) {
      EXPECT_EQ(fresh->g.g_ScoreAdd.back(), -100) << c.what;
    }
    const auto events = trace.Events("brick_destroyed");
    ASSERT_EQ(events.size(), removed ? 1u : 0u) << c.what;
    if (removed) {
      EXPECT_NE(events[0].find("\"by\":\"limit\""), std::string::npos) << c.what;
    }
  }
}

TEST_F(BrickTest, ABrickPastTheLimitWaitsForPlayToResume) {
  // Already 16 past the limit at 704, so the game state alone decides when it goes.
  Make(1, 320, 720);
  for (int state : {STATE_SERVE, STATE_CAUGHT, STATE_DYING, STATE_PAUSED}) {
    g().g_GameState = state;
    game.Frames(3);
    EXPECT_TRUE(Stands(320, 720)) << state;
  }
  g().g_GameState = STATE_PLAY;
  game.Frames(1);
  EXPECT_FALSE(Stands(320, 720));
}

TEST_F(BrickTest, TheBossClearWobblesEveryBrickAndFliesItOffWithoutEffect) {
  Brick* b = Make(BRICK_BOMB, 320, 200);
  Make(1, 256, 200);
  g().g_Score = 300;
  test::TraceLog trace(*game);
  g().g_GameState = STATE_BOSS_CLEAR;

  // Nine turns of 0.1 s each way, standing still.
  double widest = 0;
  // Nine turns of 0.1 s are 54 frames at 60 a second. The height is checked in each, so a flight
  // that began early would fail.
  for (int f = 0; f < 54; ++f) {
    game.Frames(1);
    widest = std::max(widest, std::abs(b->image_angle));
    EXPECT_LE(std::abs(b->image_angle), 2 + 1e-9);
    EXPECT_EQ(b->y, 200);
  }
  // The bound inside the loop would also hold for a brick that never moved; this demands the full
  // swing of 2.
  EXPECT_NEAR(widest, 2, 1e-9);
  EXPECT_EQ(b->tween_repeated, 10);

  // Then the flight towards (320, -200), after a delay of at most 1.2 s, wobbling on the way.
  const Handle h = b->Self();
  double highest = 200;
  bool wobbling = false;
  int frames = 0;
  // The cap ends the loop if a brick never leaves.
  while (game->world.Count<Brick>() > 0 && frames < 400) {
    game.Frames(1);
    ++frames;
    // Looked up by handle in each round, because the brick goes during this loop and b must not be
    // followed after that.
    if (Brick* flying = game->world.Get<Brick>(h)) {
      highest = std::min(highest, flying->y);
      wobbling |= flying->y < 200 && flying->image_angle != 0;
    }
  }
  EXPECT_EQ(game->world.Count<Brick>(), 0);
  // At 60 frames a second: 72 for the longest delay of 1.2 s, 120 for the flight, and one more for
  // the removal.
  EXPECT_LE(frames, 72 + 120 + 1);
  EXPECT_LT(highest, -150);
  EXPECT_TRUE(wobbling);
  // One of the two bricks is a bomb, yet it goes without a blast, and neither brick adds to the
  // score or takes from it.
  EXPECT_EQ(g().g_Score, 300);
  EXPECT_TRUE(g().g_ScoreAdd.empty());
  EXPECT_FALSE(game->world.Exists<ParticlesBrickScore>());
  EXPECT_FALSE(game->world.Exists<ParticlesBrickBreak>());
  EXPECT_FALSE(game->world.Exists<ParticlesBrickBombExplode>());
  const auto events = trace.Events("brick_destroyed");
  // The clear still reports both bricks, with a cause of its own.
  ASSERT_EQ(events.size(), 2u);
  for (const std::string& e : events) EXPECT_NE(e.find("\"by\":\"clear\""), std::string::npos);
}

TEST_F(BrickTest, BricksThatGoWithTheSceneLeaveNoTrace) {
  GameInitArray(*game);
  GameNuboCreateLevelPattern(*game, 2, 64, 32, 1, 0);
  // Without bricks in the scene the checks below would pass and prove nothing.
  ASSERT_GT(game->world.Count<Brick>(), 0);
  game->world.EndScene();
  EXPECT_EQ(g().g_Score, 0);
  EXPECT_EQ(game.stats.bricks_destroyed, 0);
  EXPECT_EQ(game->world.Size(), 0);
}

TEST_F(BrickTest, TheDisplayScaleAppliesOnCreation) {
  g().g_GameRatioX = 2;
  g().g_GameRatioY = 1.5;
  Brick* b = Make(3, 64, 32);
  // Position and size both take the factors: 64 * 2 = 128 and 32 * 1.5 = 48.
  EXPECT_EQ(b->x, 128);
  EXPECT_EQ(b->y, 48);
  EXPECT_EQ(b->image_xscale, 2);
  EXPECT_EQ(b->image_yscale, 1.5);
}

TEST(BrickColourTest, FragmentsTakeTheColourShownAtTheBrick) {
  // Drawing is switched on because the expected colour is read back from the picture, and a frame
  // must run before that so the brick is in it.
  test::WholeGame game(/*draw=*/true);
  game->g.g_GameState = STATE_PLAY;
  Brick* b = GameNuboChooseBrick(*game, 2, 320, 200);
  game.Frames(1);
  const Colour shown = game->graphics().ColourAt(320, 200);
  // A black reading would not show that the brick had been drawn at all, so the comparison below
  // would mean little.
  ASSERT_NE(shown, kBlack);
  b->HitByBall();
  auto* fragments = game->world.Find<ParticlesBrickBreak>();
  ASSERT_NE(fragments, nullptr);
  const auto particles = game->particles.Particles(fragments->system);
  ASSERT_EQ(particles.size(), 10u);
  for (const Particle& p : particles) EXPECT_EQ(p.colour, shown);
}

}  // namespace
}  // namespace nubo
