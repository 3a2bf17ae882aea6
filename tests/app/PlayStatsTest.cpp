// The report's figures of progress, counted from the game's events and the frames between them.
#include <gtest/gtest.h>

#include "WholeGame.h"
#include "app/PlayStats.h"

namespace nubo {
namespace {

// A game standing in the game scene, and figures counted apart from its own.
class PlayStatsTest : public ::testing::Test {
 protected:
  PlayStatsTest() {
    game->firstScene = SCENE_EndlessGame;
    game->Start(SCENE_Init);
    game->listener = nullptr;
  }
  // Frames that pass in state `state` with nothing happening.
  void Frames(int n, int state = STATE_PLAY) {
    game->g.g_GameState = state;
    for (int i = 0; i < n; ++i) st.Sample(*game);
  }
  void Event(const char* name, std::initializer_list<TraceField> fields = {}) {
    st.GameEvent(*game, name, fields);
  }
  test::WholeGame game;
  PlayStats st;
};

TEST_F(PlayStatsTest, TheLongestStallIsTheLongestPlayWithoutABrickOrALine) {
  ASSERT_EQ(game->Scene(), SCENE_EndlessGame);
  Frames(100);
  Event("brick_destroyed");
  Frames(250);
  // A pause, on the way in and while it waits, is no play.
  Frames(30, STATE_PAUSING);
  Frames(5000, STATE_PAUSED);
  Frames(50, STATE_SERVE);
  Event("line", {{"lines", 3}});
  Frames(120, STATE_DYING);
  EXPECT_EQ(st.longest_stall_frames, 300);
  // A score or an opponent's hit is no progress of the wall.
  Event("score", {{"amount", 100}});
  Event("robot_killed", {{"by", "ball"}});
  Frames(300);
  EXPECT_EQ(st.longest_stall_frames, 420);
}

TEST_F(PlayStatsTest, ANewGameStartsANewStretch) {
  Frames(400);
  Event("scene_enter");
  Frames(200);
  EXPECT_EQ(st.longest_stall_frames, 400);
}

TEST_F(PlayStatsTest, OnlyTheRobotsABulletFinishesCountAsShot) {
  for (const char* by : {"ball", "bullet", "bullet", "ball"}) Event("robot_killed", {{"by", by}});
  EXPECT_EQ(st.robots_killed, 4);
  EXPECT_EQ(st.robots_shot, 2);
}

}  // namespace
}  // namespace nubo
