// The music goes through one manager that remembers its track.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "audio/MusicManager.h"

namespace nubo {
namespace {

class MusicManagerTest : public ::testing::Test {
 protected:
  bool Playing(int track) {
    return game->audio().IsSoundPlaying(game->Sound(std::to_string(track)));
  }
  test::HeadlessGame game{false, std::make_unique<test::NoScenes>()};
};

TEST_F(MusicManagerTest, PlayingATrackThatPlaysLeavesItRunning) {
  MusicManager(*game, 10, 1, 1);
  const VoiceId first = game->g.g_LastMusicIndex;
  game.Frames(30);
  MusicManager(*game, 10, 1, 1);
  EXPECT_EQ(game->g.g_LastMusicIndex, first);
  MusicManager(*game, 7, 1, 1);
  EXPECT_TRUE(Playing(7));
  EXPECT_FALSE(Playing(10)) << "one track at a time";
  EXPECT_EQ(game->g.g_LastMusicName, 7);
  MusicManager(*game, 0, 0, 0);
  EXPECT_FALSE(Playing(7));
}

TEST_F(MusicManagerTest, NothingHappensWhileTheMusicIsOff) {
  MusicManager(*game, 10, 1, 1);
  game->g.g_MusicOnOff = 0;
  MusicManager(*game, 0, 0, 0);
  EXPECT_TRUE(Playing(10)) << "not even a stop";
  MusicManager(*game, 9, 1, 2);
  EXPECT_FALSE(Playing(9));
}

TEST_F(MusicManagerTest, TheGameMusicDropsToItsVolume) {
  MusicManager(*game, 7, 1, 1);
  MusicManagerSetVolume(*game, 0.8, 1);
  game.Frames(1);
  EXPECT_DOUBLE_EQ(game->audio().Gain(game->g.g_LastMusicIndex), 0.8);
  MusicManager(*game, 7, 1, 2);
  EXPECT_DOUBLE_EQ(game->audio().Gain(game->g.g_LastMusicIndex), 1)
      << "a new start is at full gain";
}

}  // namespace
}  // namespace nubo
