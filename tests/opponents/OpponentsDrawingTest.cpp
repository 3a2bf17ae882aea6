// The boss wave and the UFO, autoplayed in both control types, drawn only where each frame
// changed and checked against the frame drawn whole, pixel for pixel: the wall flying away, the
// three opponents flying in and building their ring, their fight and their fall; the UFO coming
// in at its line, dropping bricks, hit by the fire bat and brought down.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DrawingCheck.h"
#include "core/GameState.h"
#include "gameplay/Bonus.h"
#include "gameplay/Player.h"
#include "opponents/EnemyBoss.h"
#include "opponents/EnemyRobotBoss.h"
#include "opponents/EnemyUFO.h"

namespace nubo {
namespace {

using test::CheckedPlay;

TEST(OpponentsDrawingTest, TheBossWaveIsDrawnRightWhereItChangesFromItsAnnouncementToItsEnd) {
  for (int control : {CheckedPlay::kButtons, CheckedPlay::kSlide}) {
    SCOPED_TRACE(CheckedPlay::ControlName(control));
    CheckedPlay play(control, 8);
    Globals& g = play.game->g;
    ASSERT_TRUE(play.InPlay());
    // Twenty lines in with two robots down: the next line brings the wave.
    g.g_LineCounter = 20;
    g.g_EnemyKilled = 2;
    std::set<int> states;
    ASSERT_TRUE(play.Until(
        [&] {
          states.insert(g.g_GameState);
          return g.g_EnemyBossModeOnOff == 1 && g.g_GameState == STATE_PLAY;
        },
        3000, "the wave built"));
    EXPECT_TRUE(states.count(STATE_BOSS_CLEAR) && states.count(STATE_BOSS_BUILD));
    // A while of the fight as it comes, then each of the three down at its next hit.
    ASSERT_TRUE(play.Frames(900));
    ASSERT_EQ(g.g_EnemyBossModeOnOff, 1);
    play.game->world.ForEach<EnemyBoss>([](EnemyBoss& e) { e.energy = 1; });
    play.game->world.ForEach<EnemyRobotBoss>([](EnemyRobotBoss& e) { e.energy = 1; });
    ASSERT_TRUE(play.Until([&] { return g.g_EnemyBossModeOnOff == 0; }, 4000, "the wave won"));
    EXPECT_GT(play.partial, play.drawn / 2) << "most frames drawn only in part, and checked";
  }
}

TEST(OpponentsDrawingTest, TheUfoIsDrawnRightWhereItChangesFromItsComingToItsFall) {
  for (int control : {CheckedPlay::kButtons, CheckedPlay::kSlide}) {
    SCOPED_TRACE(CheckedPlay::ControlName(control));
    CheckedPlay play(control, 5);
    Globals& g = play.game->g;
    World& world = play.game->world;
    ASSERT_TRUE(play.InPlay());
    // At the UFO's line the controller sends the first at once (and the fog is about).
    g.g_LineCounter = 160;
    ASSERT_TRUE(play.Until([&] { return world.Exists<EnemyUFO>(); }, 60, "a UFO"));
    // Its flight, its bricks, and the fire bat's bullets; then a hit more brings it down.
    ASSERT_TRUE(play.Frames(300));
    const Player* bat = world.Find<Player>();
    ASSERT_NE(bat, nullptr);
    world.Create<Bonus>(bat->x, bat->y, BonusFire);
    ASSERT_TRUE(play.Until(
        [&] {
          const EnemyUFO* ufo = world.Find<EnemyUFO>();
          return !ufo || ufo->energy < EnemyUFO::kEnergy;
        },
        600, "a hit"));
    if (EnemyUFO* ufo = world.Find<EnemyUFO>()) ufo->energy = 1;
    ASSERT_TRUE(play.Until([&] { return play.game.stats.ufos_killed == 1; }, 900, "the UFO down"));
    ASSERT_TRUE(play.Frames(180));  // its fall and smoke
    EXPECT_GT(play.partial, play.drawn / 2) << "most frames drawn only in part, and checked";
  }
}

}  // namespace
}  // namespace nubo
