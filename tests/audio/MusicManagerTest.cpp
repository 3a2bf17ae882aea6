// The music goes through one manager that remembers its track.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "TraceLog.h"
#include "audio/MusicManager.h"
#include "audio/Sfx.h"

namespace nubo {
namespace {

// Calls the music functions on a headless game and reads the outcome from the audio's voices, from
// the remembered g_LastMusicIndex and g_LastMusicName, and from the trace. Track 0 stops the
// music; a last argument of 1 leaves a track that already plays alone, while 2 starts it over.
// Starting over gives a new voice id, so a test has to read g_LastMusicIndex again afterwards.
// Positions are in seconds at 60 frames each, which makes 30 frames 0.5.
class MusicManagerTest : public ::testing::Test {
 protected:
  bool Playing(int track) {
    return game->audio().IsSoundPlaying(game->Sound(std::to_string(track)));
  }
  // Returns null when no voice has this id. The voices are copied into voices_ so that the pointer
  // outlives the call, but the next call replaces them, so use a result before asking for another.
  const VoiceInfo* Voice(VoiceId id) {
    voices_ = game->audio().Voices();
    for (const VoiceInfo& v : voices_)
      if (v.id == id) return &v;
    return nullptr;
  }
  test::HeadlessGame game{false, std::make_unique<test::NoScenes>()};

 private:
  std::vector<VoiceInfo> voices_;
};

TEST_F(MusicManagerTest, PlayingATrackThatPlaysLeavesItRunning) {
  MusicManager(*game, 10, 1, 1);
  const VoiceId first = game->g.g_LastMusicIndex;
  game.Frames(30);
  MusicManager(*game, 10, 1, 1);
  // The same voice id shows that the second call started nothing; a check that track 10 plays
  // could not tell this from a restart.
  EXPECT_EQ(game->g.g_LastMusicIndex, first);
  MusicManager(*game, 7, 1, 1);
  EXPECT_TRUE(Playing(7));
  EXPECT_FALSE(Playing(10)) << "one track at a time";
  EXPECT_EQ(game->g.g_LastMusicName, 7);
  MusicManager(*game, 0, 0, 0);
  EXPECT_FALSE(Playing(7));
}

TEST_F(MusicManagerTest, ATrackThatPlaysGoesOnFromWhereItIsUnlessStartedAnyway) {
  MusicManager(*game, 10, 1, 1);
  const VoiceId first = game->g.g_LastMusicIndex;
  game.Frames(30);
  MusicManager(*game, 10, 1, 1);
  ASSERT_NE(Voice(first), nullptr);
  EXPECT_NEAR(Voice(first)->position, 0.5, 1e-6) << "not restarted";
  MusicManager(*game, 10, 1, 2);
  EXPECT_NE(game->g.g_LastMusicIndex, first);
  ASSERT_NE(Voice(game->g.g_LastMusicIndex), nullptr);
  EXPECT_EQ(Voice(game->g.g_LastMusicIndex)->position, 0) << "started again from its beginning";
  // A single voice is left, so the restart ended the old one and did not lay a second copy over
  // it.
  EXPECT_EQ(game->audio().Voices().size(), 1u);
}

TEST_F(MusicManagerTest, NothingHappensWhileTheMusicIsOff) {
  MusicManager(*game, 10, 1, 1);
  const VoiceId menu = game->g.g_LastMusicIndex;
  game->g.g_MusicOnOff = 0;
  MusicManager(*game, 0, 0, 0);
  EXPECT_TRUE(Playing(10)) << "not even a stop";
  MusicManager(*game, 9, 1, 2);
  MusicManager(*game, 7, 1, 1);
  EXPECT_FALSE(Playing(9));
  EXPECT_FALSE(Playing(7));
  // The volume call is ignored too: the gain stays at 1, and the remembered voice and track are
  // still those of the menu music.
  MusicManagerSetVolume(*game, 0.2, 0);
  EXPECT_DOUBLE_EQ(game->audio().Gain(menu), 1);
  EXPECT_EQ(game->g.g_LastMusicIndex, menu);
  EXPECT_EQ(game->g.g_LastMusicName, 10);
}

TEST_F(MusicManagerTest, EverySoundStartsAtTheSamePriority) {
  MusicManager(*game, 7, 1, 1);
  const VoiceId sfx = PlaySfx(*game, "snd_MenuOk");
  ASSERT_NE(Voice(sfx), nullptr);
  EXPECT_EQ(Voice(sfx)->priority, 10);
  EXPECT_EQ(Voice(game->g.g_LastMusicIndex)->priority, 10);
}

// The pause menu's music switch: started while every sound is paused, the track waits with
// the rest and plays from its beginning when the game goes on.
TEST_F(MusicManagerTest, MusicSwitchedOnInThePauseWaitsForTheResume) {
  MusicManager(*game, 7, 1, 1);
  game.Frames(10);
  Audio& audio = game->audio();
  audio.PauseAll();
  // The stop has to come before the switch goes to 0, because with the music off it would be
  // ignored and track 7 would come back with the resume.
  MusicManager(*game, 0, 0, 0);
  game->g.g_MusicOnOff = 0;
  game.Frames(5);
  game->g.g_MusicOnOff = 1;
  MusicManager(*game, 9, 1, 2);
  // No frame runs between these two calls, so no time passes for track 9. The second pause comes
  // after its start and must hold it as well.
  audio.ResumeAll();
  audio.PauseAll();
  const VoiceId boss = game->g.g_LastMusicIndex;
  game.Frames(30);
  ASSERT_NE(Voice(boss), nullptr);
  EXPECT_EQ(Voice(boss)->position, 0) << "nothing heard during the pause";
  audio.ResumeAll();
  game.Frames(6);
  EXPECT_NEAR(Voice(boss)->position, 0.1, 1e-6);
  EXPECT_FALSE(Playing(7));
}

TEST_F(MusicManagerTest, TheGainMovesOverTheGivenTime) {
  MusicManager(*game, 10, 1, 1);
  const VoiceId v = game->g.g_LastMusicIndex;
  MusicManagerSetVolume(*game, 0.5, 1000);
  game.Frames(30);
  // Half of the 1000 ms has passed after 30 frames, so the gain is halfway from 1 to 0.5.
  EXPECT_NEAR(game->audio().Gain(v), 0.75, 1e-6);
  game.Frames(30);
  EXPECT_NEAR(game->audio().Gain(v), 0.5, 1e-6);
  game.Frames(30);
  EXPECT_NEAR(game->audio().Gain(v), 0.5, 1e-6) << "and stays there";
}

TEST_F(MusicManagerTest, TheTraceTellsEveryChangeOfMusic) {
  test::TraceLog trace(*game);
  MusicManager(*game, 10, 1, 1);
  MusicManager(*game, 10, 1, 1);  // plays already: no change
  MusicManagerSetVolume(*game, 0.8, 1);
  MusicManager(*game, 0, 0, 0);
  game->g.g_MusicOnOff = 0;
  MusicManager(*game, 7, 1, 2);  // music off: no change
  game->g.g_MusicOnOff = 1;
  MusicManager(*game, 8, 0, 2);
  const auto music = trace.Events("music");
  // Of the five calls to MusicManager three count: the start of 10, its stop and the start of 8.
  // The stop is logged under the track that ended, with mode 0, and not as track 0.
  ASSERT_EQ(music.size(), 3u);
  EXPECT_NE(music[0].find("\"track\":10,\"mode\":1,\"loop\":1"), std::string::npos) << music[0];
  EXPECT_NE(music[1].find("\"track\":10,\"mode\":0"), std::string::npos) << music[1];
  EXPECT_NE(music[2].find("\"track\":8,\"mode\":2,\"loop\":0"), std::string::npos) << music[2];
  const auto volume = trace.Events("music_volume");
  ASSERT_EQ(volume.size(), 1u);
  EXPECT_NE(volume[0].find("\"track\":10,\"gain\":0.8,\"ms\":1"), std::string::npos) << volume[0];
}

TEST_F(MusicManagerTest, TheGameMusicDropsToItsVolume) {
  MusicManager(*game, 7, 1, 1);
  MusicManagerSetVolume(*game, 0.8, 1);
  // The change takes 1 ms, less than a frame, so a single frame completes it.
  game.Frames(1);
  EXPECT_DOUBLE_EQ(game->audio().Gain(game->g.g_LastMusicIndex), 0.8);
  // The gain belongs to the voice and not to the track, so a lowered volume has to be set again
  // after a restart.
  MusicManager(*game, 7, 1, 2);
  EXPECT_DOUBLE_EQ(game->audio().Gain(game->g.g_LastMusicIndex), 1)
      << "a new start is at full gain";
}

}  // namespace
}  // namespace nubo
