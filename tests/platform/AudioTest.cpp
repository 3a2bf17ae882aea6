/*
 * Exercises the mixer's bookkeeping: how long each sound lasts, which voices are playing, their
 * gain, pause, priority and the event log. The fixture writes small WAV and Ogg files to a
 * temporary folder, names them in a manifest and loads that into an Audio opened without a device.
 * Time then moves only when a test calls Update, so positions and endings can be stated in exact
 * frames. Tests of file reading build their own Audio instead, always opening it before loading
 * assets. Play returns a voice id, 0 when nothing plays, and the later checks on that one copy go
 * through this id.
 */
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Portable.h"
#include "platform/HeadlessPlatform.h"

namespace nubo {
namespace {

using test::TempDir;

// Update takes seconds, so six steps make 0.1 s and sixty make a second.
constexpr double kFrame = 1.0 / 60;

// The logical mixer on sounds of known lengths at 44.1 kHz:
//   snd_Half  0.5 s (30 frames)     snd_Odd   0.51 s (30.6 frames)
//   snd_Tick  one frame             snd_Loop  0.25 s, for looping
//   mus_A, mus_B  music of 10 s and 20 s
class AudioTest : public ::testing::Test {
 protected:
  // The files must exist before LoadAssets, which takes the lengths from them. The ASSERTs stop a
  // test whose manifest or assets did not load, so it does not go on with missing sounds.
  void SetUp() override {
    dir.Write("half.wav", test::Wav(44100, 1, 16, 22050));
    // 22491 / 44100 is 0.51 s, which is no whole number of frames: after 30 steps (0.5 s) the
    // sound still plays, and the 31st ends it.
    dir.Write("odd.wav", test::Wav(44100, 1, 16, 22491));
    dir.Write("tick.wav", test::Wav(44100, 1, 16, 735));
    dir.Write("loop.wav", test::Wav(44100, 2, 16, 11025));
    dir.Write("a.ogg", test::Ogg(44100, 441000));
    dir.Write("b.ogg", test::Ogg(48000, 960000));
    Manifest m;
    std::string error;
    ASSERT_TRUE(
        m.Parse("sound snd_Half half.wav\n"
                "sound snd_Odd odd.wav\n"
                "sound snd_Tick tick.wav volume=0.5\n"
                "sound snd_Loop loop.wav\n"
                "music mus_A a.ogg\n"
                "music mus_B b.ogg\n",
                "test.manifest", error))
        << error;
    audio.Open(false);
    ASSERT_TRUE(audio.LoadAssets(m, dir.Dir(), error)) << error;
  }
  // EXPECT does not leave the function, so a misspelt name is reported here and kNoSound goes on
  // to the caller, where Play answers 0.
  SoundId Id(const char* name) {
    const SoundId id = audio.Find(name);
    EXPECT_NE(id, kNoSound) << name;
    return id;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) audio.Update(kFrame);
  }
  // ADD_FAILURE lets the test run on, so a value must still be returned; -1 cannot be mistaken for
  // a real position.
  double Position(VoiceId v) {
    for (const VoiceInfo& info : audio.Voices())
      if (info.id == v) return info.position;
    ADD_FAILURE() << "voice " << v << " is not playing";
    return -1;
  }

  // Declared before audio and therefore destroyed after it: the folder outlives the mixer that
  // loaded from it.
  TempDir dir;
  Audio audio;
};

TEST_F(AudioTest, LengthsComeFromTheFiles) {
  EXPECT_DOUBLE_EQ(audio.Length(Id("snd_Half")), 0.5);
  EXPECT_DOUBLE_EQ(audio.Length(Id("snd_Tick")), 1.0 / 60);
  // 11025 frames of two samples each last 11025 / 44100 = 0.25 s; counting single samples would
  // give 0.5.
  EXPECT_DOUBLE_EQ(audio.Length(Id("snd_Loop")), 0.25) << "stereo";
  EXPECT_DOUBLE_EQ(audio.Length(Id("mus_A")), 10);
  EXPECT_DOUBLE_EQ(audio.Length(Id("mus_B")), 20);
  EXPECT_TRUE(audio.IsMusic(Id("mus_A")));
  EXPECT_FALSE(audio.IsMusic(Id("snd_Half")));
  EXPECT_EQ(audio.Name(Id("snd_Odd")), "snd_Odd");
  EXPECT_EQ(audio.Find("snd_Nothing"), kNoSound);
  EXPECT_EQ(audio.Play(kNoSound), 0);
}

// Length is frames over rate, whatever the channels and sample size: 12000 frames at 48000 Hz are
// 0.25 s even as 24-bit stereo. The rows with extraChunk check that another chunk in the file is
// not counted as sound.
TEST(AudioFilesTest, WavLengthsHoldForEveryLayout) {
  struct Case {
    int rate, channels, bits;
    std::uint32_t frames;
    bool extraChunk;
    double seconds;
  } cases[] = {
      {44100, 1, 16, 44100, false, 1.0}, {44100, 2, 16, 22050, false, 0.5},
      {22050, 1, 8, 11025, false, 0.5},  {48000, 2, 24, 12000, false, 0.25},
      {44100, 1, 16, 4410, true, 0.1},   {8000, 2, 8, 24000, true, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rate << " Hz, " << c.channels << " channels, " << c.bits
                                      << " bits" << (c.extraChunk ? ", tagged" : ""));
    TempDir dir;
    dir.Write("s.wav", test::Wav(c.rate, c.channels, c.bits, c.frames, c.extraChunk));
    Manifest m;
    std::string error;
    ASSERT_TRUE(m.Parse("sound snd_S s.wav", "t", error));
    Audio audio;
    audio.Open(false);
    ASSERT_TRUE(audio.LoadAssets(m, dir.Dir(), error)) << error;
    EXPECT_DOUBLE_EQ(audio.Length(audio.Find("snd_S")), c.seconds);
  }
}

TEST(AudioFilesTest, TheGameMusicHasAPlausibleLength) {
  namespace fs = std::filesystem;
  const fs::path music = fs::path(NUBO_ASSET_DIR) / "music";
  fs::path track;
  std::error_code ec;
  // With an error_code a missing folder yields an empty listing instead of an exception, so the
  // test reaches the skip below.
  for (const auto& e : fs::directory_iterator(music, ec))
    if (e.path().extension() == ".ogg") track = e.path();
  if (track.empty()) GTEST_SKIP() << "no music in " << music;
  Manifest m;
  std::string error;
  ASSERT_TRUE(m.Parse("music mus_T " + track.filename().string(), "t", error));
  Audio audio;
  audio.Open(false);
  ASSERT_TRUE(audio.LoadAssets(m, music.string(), error)) << error;
  // The stream's own nominal bit rate gives an independent estimate of its length.
  std::ifstream in(track, std::ios::binary);
  // Zero-filled, so a file shorter than 256 bytes leaves zeros behind its end rather than stray
  // values.
  std::vector<unsigned char> head(256);
  in.read(reinterpret_cast<char*>(head.data()), 256);
  std::uint32_t nominal = 0;
  // Finds the Vorbis identification header: a byte 1, then "vorbis". The nominal bit rate is the
  // four bytes at offset 20 from that byte, and the loop bound keeps them inside the buffer.
  for (std::size_t i = 0; i + 24 < head.size(); ++i)
    if (head[i] == 1 && std::string(head.begin() + i + 1, head.begin() + i + 7) == "vorbis") {
      // The field is little-endian, so the highest byte is taken first: 00 F4 01 00 becomes
      // 0x0001F400, or 128000 bits a second.
      for (int k = 3; k >= 0; --k) nominal = (nominal << 8) | head[i + 20 + k];
      break;
    }
  // Zero means that no header was found or that it states no nominal rate; the division below
  // needs a real one.
  ASSERT_GT(nominal, 0u);
  // Bytes times 8 over bits per second: 2,400,000 bytes at 128000 give 150 s. The nominal rate is
  // only a target for a variable-rate stream, hence the wide bounds of half and double.
  const double estimate = fs::file_size(track) * 8.0 / nominal;
  const double length = audio.Length(audio.Find("mus_T"));
  EXPECT_GT(length, estimate / 2);
  EXPECT_LT(length, estimate * 2);
}

// With a sound device the mixer decodes every effect from the bytes start-up read, and streams
// every track from its file's bytes, kept for as long as the track may play.
TEST(AudioFilesTest, WithADeviceTheGameSoundsPlayFromTheBytesRead) {
  Manifest m;
  std::string error;
  ASSERT_TRUE(m.LoadDirectory(NUBO_ASSET_DIR, error)) << error;
  // SDL's device that plays to nowhere, on any machine.
  const test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Audio audio;
  audio.Open(true);
  if (!audio.DeviceOpen()) GTEST_SKIP() << "no sound device, not even SDL's dummy one";
  ASSERT_TRUE(audio.LoadAssets(m, NUBO_ASSET_DIR, error)) << error;
  for (const auto* list : {&m.sounds, &m.music})
    for (const SoundEntry& e : *list) {
      SCOPED_TRACE(e.name);
      EXPECT_NE(audio.Play(audio.Find(e.name)), 0);
      for (int i = 0; i < 5; ++i) audio.Update(kFrame);
      // Looked at after playing and updating, so trouble that first shows while a sound is decoded
      // or streamed is caught as well, under the name of the entry.
      EXPECT_EQ(audio.LoadError(), "");
    }
  audio.Close();
}

TEST(AudioFilesTest, AMissingOrBrokenFileFailsLoadingWithItsName) {
  struct Case {
    const char* line;
    const char* file;
  } cases[] = {
      {"sound snd_Gone gone.wav", "gone.wav"},
      {"sound snd_Text text.wav", "text.wav"},
      {"music mus_Gone gone.ogg", "gone.ogg"},
      {"music mus_Wav fine.wav", "fine.wav"},   // music is Ogg Vorbis
      {"sound snd_Cut cut.wav", "cut.wav"},     // samples missing at the end
      {"sound snd_Huge huge.wav", "huge.wav"},  // a format block claiming gigabytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir dir;
    dir.Write("fine.wav", test::Wav(44100, 1, 16, 100));
    dir.Write("text.wav", "RIFF? no, just words");
    const std::string fine = test::Wav(44100, 1, 16, 100);
    // One byte short: the header still announces the full data, so the file ends before its
    // samples do.
    dir.Write("cut.wav", fine.substr(0, fine.size() - 1));
    std::string huge = fine;
    // The four bytes after "fmt " are the chunk's little-endian size, here 0xFFFFFFF0, nearly 4
    // GiB. None of them is zero, so the C string passes all four.
    huge.replace(huge.find("fmt ") + 4, 4, "\xF0\xFF\xFF\xFF");
    dir.Write("huge.wav", huge);
    Manifest m;
    std::string error;
    // A good sound comes first in each manifest, so loading must fail because of the second line,
    // and the error must name that file.
    ASSERT_TRUE(m.Parse(std::string("sound snd_Fine fine.wav\n") + c.line, "t", error));
    Audio audio;
    audio.Open(false);
    EXPECT_FALSE(audio.LoadAssets(m, dir.Dir(), error));
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
  }
  // Through the whole platform too.
  TempDir dir;
  dir.Write("audio.manifest", "sound snd_Gone sounds/gone.wav\n");
  std::string error;
  EXPECT_EQ(test::OpenHeadless(dir.Dir(), false, error), nullptr);
  EXPECT_NE(error.find("sounds/gone.wav"), std::string::npos) << error;
}

TEST_F(AudioTest, StopEndsOneCopyStopSoundEndsThemAll) {
  const SoundId half = Id("snd_Half"), odd = Id("snd_Odd");
  const VoiceId a = audio.Play(half), b = audio.Play(half), other = audio.Play(odd);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsSoundPlaying(half));
  audio.Stop(a);
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b));
  EXPECT_TRUE(audio.IsSoundPlaying(half));
  // Started after the first copy was stopped, so StopSound has two live copies to end, b and c.
  const VoiceId c = audio.Play(half);
  audio.StopSound(half);
  EXPECT_FALSE(audio.IsPlaying(b));
  EXPECT_FALSE(audio.IsPlaying(c));
  EXPECT_FALSE(audio.IsSoundPlaying(half));
  EXPECT_TRUE(audio.IsPlaying(other)) << "other sounds play on";
  audio.Stop(a);  // stopping a stopped copy is harmless
  audio.StopAll();
  EXPECT_FALSE(audio.IsPlaying(other));
  EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioTest, ASoundEndsAfterItsLengthUnlessItLoops) {
  struct Case {
    const char* sound;
    int frames;  // Update steps until it has ended
  } cases[] = {{"snd_Tick", 1}, {"snd_Half", 30}, {"snd_Odd", 31}, {"snd_Loop", 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound);
    const VoiceId v = audio.Play(Id(c.sound));
    Frames(c.frames - 1);
    EXPECT_TRUE(audio.IsPlaying(v)) << "one frame before its end";
    Frames(1);
    EXPECT_FALSE(audio.IsPlaying(v));
  }
  const VoiceId loop = audio.Play(Id("snd_Loop"), 0, true);
  Frames(600);
  EXPECT_TRUE(audio.IsPlaying(loop));
  // Summing 1/60 six hundred times is not exact, so a position left just under 0.25 would pass the
  // range check; the last check demands that the wrap lands at the start.
  const double at = Position(loop);
  EXPECT_GE(at, 0);
  EXPECT_LT(at, 0.25) << "a loop starts over";
  EXPECT_NEAR(at, 0, 1e-6) << "600 frames are 40 whole passes";
}

TEST_F(AudioTest, FadesReachTheirGainInTheGivenTime) {
  struct Case {
    double from, to;
    int ms;
  } cases[] = {{1, 0, 500}, {0.2, 0.8, 1000}, {0.5, 0.5, 200}, {1, 0.25, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to << " in " << c.ms << " ms");
    const VoiceId v = audio.Play(Id("snd_Loop"), 0, true);
    audio.Fade(v, c.from, 0);
    EXPECT_DOUBLE_EQ(audio.Gain(v), c.from) << "at once";
    audio.Fade(v, c.to, c.ms);
    // 500 ms are 30 frames and 50 ms are 3. An odd count is split unevenly, 1 and then 2: the fade
    // from 1 to 0.25 must stand at 1 - 0.75 * 1 / 3 = 0.75 after the first.
    const int frames = c.ms * 60 / 1000;
    Frames(frames / 2);
    EXPECT_NEAR(audio.Gain(v), c.from + (c.to - c.from) * (frames / 2) / frames, 1e-9)
        << "evenly on the way";
    Frames(frames - frames / 2);
    EXPECT_NEAR(audio.Gain(v), c.to, 1e-9);
    Frames(30);
    EXPECT_NEAR(audio.Gain(v), c.to, 1e-9) << "and stays there";
    EXPECT_TRUE(audio.IsPlaying(v)) << "a fade to silence does not stop the sound";
    audio.Stop(v);
  }
  // FadeSound moves every copy.
  const VoiceId a = audio.Play(Id("snd_Loop"), 0, true), b = audio.Play(Id("snd_Loop"), 0, true);
  audio.FadeSound(Id("snd_Loop"), 0, 100);
  Frames(6);
  EXPECT_NEAR(audio.Gain(a), 0, 1e-9);
  EXPECT_NEAR(audio.Gain(b), 0, 1e-9);
  EXPECT_EQ(audio.Gain(12345), 0) << "no such voice";
}

TEST_F(AudioTest, PauseFreezesWhatPlaysAndResumeGoesOn) {
  const VoiceId v = audio.Play(Id("snd_Half"));
  const VoiceId fading = audio.Play(Id("snd_Loop"), 0, true);
  audio.Fade(fading, 0, 500);
  Frames(10);
  const double at = Position(v), gain = audio.Gain(fading);
  audio.PauseAll();
  EXPECT_TRUE(audio.Paused());
  Frames(100);
  EXPECT_TRUE(audio.IsPlaying(v)) << "a paused sound does not run out";
  EXPECT_DOUBLE_EQ(Position(v), at);
  EXPECT_DOUBLE_EQ(audio.Gain(fading), gain) << "nor does its fade go on";

  // A sound started during the pause is heard: the pause screen's own clicks.
  const VoiceId click = audio.Play(Id("snd_Tick"));
  // The tick lasts one frame, so a single step must end it although the mixer is still paused.
  Frames(1);
  EXPECT_FALSE(audio.IsPlaying(click));

  audio.ResumeAll();
  EXPECT_FALSE(audio.Paused());
  // Ten frames ran before the pause, so these nineteen make 29 and the next one ends the sound;
  // the steps taken while paused count for nothing.
  Frames(19);
  EXPECT_TRUE(audio.IsPlaying(v));
  Frames(1);
  EXPECT_FALSE(audio.IsPlaying(v)) << "30 frames of playing in all";

  // Resume then pause at once: music started while paused waits with everything else.
  audio.PauseAll();
  const VoiceId music = audio.Play(Id("mus_A"), 0, true);
  // No Update comes between resume and pause, so the music has not moved, but the second pause now
  // covers it too.
  audio.ResumeAll();
  audio.PauseAll();
  Frames(50);
  EXPECT_DOUBLE_EQ(Position(music), 0);
  audio.ResumeAll();
  Frames(6);
  EXPECT_NEAR(Position(music), 0.1, 1e-9);
}

TEST_F(AudioTest, AFullMixerStealsTheLowestPriorityOnlyForAHigherOne) {
  const SoundId s = Id("snd_Loop");
  std::vector<VoiceId> voices;
  // Priorities run 10, 11, 12 in turn, so index i holds a 10 exactly when i % 3 is 0; the search
  // for the stolen voice relies on this.
  for (int i = 0; i < Audio::kVoices; ++i) voices.push_back(audio.Play(s, 10 + i % 3, true));
  for (VoiceId v : voices) ASSERT_NE(v, 0);
  const VoiceId music = audio.Play(Id("mus_A"));
  EXPECT_NE(music, 0) << "music has a voice of its own";

  EXPECT_EQ(audio.Play(s, 10), 0) << "equal to the lowest: nothing plays";
  EXPECT_EQ(audio.Play(s, 3), 0) << "lower: nothing plays";
  EXPECT_EQ(audio.Voices().size(), voices.size() + 1);
  for (VoiceId v : voices) EXPECT_TRUE(audio.IsPlaying(v));

  const VoiceId high = audio.Play(s, 11);
  ASSERT_NE(high, 0);
  EXPECT_TRUE(audio.IsPlaying(high));
  int stolen = 0;
  for (std::size_t i = 0; i < voices.size(); ++i) {
    if (audio.IsPlaying(voices[i])) continue;
    ++stolen;
    EXPECT_EQ(i % 3, 0u) << "the stolen voice had the lowest priority";
  }
  EXPECT_EQ(stolen, 1);
  EXPECT_TRUE(audio.IsPlaying(music));
  // Ten more 11s take the voices of the ten 10s left; then an 11 finds nothing lower.
  for (int i = 0; i < 10; ++i) EXPECT_NE(audio.Play(s, 11), 0);
  EXPECT_EQ(audio.Play(s, 11), 0) << "every 10 is gone; 11 steals no 11";
  EXPECT_NE(audio.Play(s, 12), 0);
}

TEST_F(AudioTest, MusicPlaysOneTrackAtATime) {
  const VoiceId effect = audio.Play(Id("snd_Loop"), 0, true);
  const VoiceId a = audio.Play(Id("mus_A"), 0, true);
  EXPECT_TRUE(audio.IsPlaying(a));
  const VoiceId b = audio.Play(Id("mus_B"), 0, true);
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b));
  const VoiceId again = audio.Play(Id("mus_B"));
  EXPECT_FALSE(audio.IsPlaying(b)) << "the same track starts over";
  EXPECT_TRUE(audio.IsPlaying(again));
  EXPECT_TRUE(audio.IsPlaying(effect)) << "effects are not music";
  int tracks = 0;
  for (const VoiceInfo& v : audio.Voices()) tracks += audio.IsMusic(v.sound);
  EXPECT_EQ(tracks, 1);
  // 1200 frames are the 20 s of mus_B, which this time was started without looping.
  Frames(20 * 60);
  EXPECT_FALSE(audio.IsPlaying(again)) << "a track played once ends";
}

TEST_F(AudioTest, TheLogRecordsPlaysAndStopsAndKeepsOnlyTheLatest) {
  const VoiceId v = audio.Play(Id("snd_Half"));
  audio.Stop(v);
  ASSERT_EQ(audio.Log().size(), 2u);
  EXPECT_EQ(audio.Log()[0], "play snd_Half");
  EXPECT_EQ(audio.Log()[1], "stop snd_Half");
  audio.ClearLog();
  EXPECT_TRUE(audio.Log().empty());

  // A long run plays and stops sounds without end; the log must not grow with it.
  const SoundId half = Id("snd_Half"), odd = Id("snd_Odd");
  for (int i = 0; i < 200000; ++i) {
    // Adds one play and one stop per turn, 400000 lines in all, far more than the log may hold.
    audio.Stop(audio.Play(i % 2 ? odd : half));
    Frames(1);
  }
  audio.Play(odd);
  const auto& log = audio.Log();
  EXPECT_LE(log.size(), Audio::kLogLimit);
  // Old lines may be dropped many at a time, but at least half the limit must remain.
  EXPECT_GE(log.size(), Audio::kLogLimit / 2);
  EXPECT_EQ(log.back(), "play snd_Odd");
  EXPECT_EQ(log[log.size() - 2], "stop snd_Odd");
  // The last turn has an odd index and so plays snd_Odd. From the end the log reads play Odd, stop
  // Odd, play Odd, stop Half, which shows that trimming kept the order.
  EXPECT_EQ(log[log.size() - 4], "stop snd_Half");
}

}  // namespace
}  // namespace nubo
