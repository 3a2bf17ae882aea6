// Sound: effects and music by name, played once or looping with a priority, stopped, faded,
// paused and resumed. The mixer keeps its own account of what plays, advanced one game frame
// at a time, so "is it playing?" has the same answer with or without a sound device, and a
// headless run hears nothing yet behaves exactly like a windowed one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Manifest.h"

namespace nubo {

using SoundId = int;           // -1: none
using VoiceId = std::int64_t;  // one playing copy; 0: none
inline constexpr SoundId kNoSound = -1;

struct VoiceInfo {
  VoiceId id = 0;
  SoundId sound = kNoSound;
  bool loop = false;
  int priority = 0;
  double position = 0;  // seconds played
  double gain = 1;
};

// A sound file's header checked before it is decoded: its length in seconds, or false with why
// it is refused (not of its kind, cut short, or beyond what the game plays: more than two
// channels, a rate outside 8 to 192 kHz, an effect of more than a minute, a track of a day).
bool WavHeaderOk(std::string_view bytes, double& seconds, std::string& why);
bool OggHeaderOk(std::string_view bytes, double& seconds, std::string& why);

class Audio {
 public:
  static constexpr int kVoices = 32;

  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // With device = false nothing is ever heard. A device that cannot be opened is not an error:
  // the game plays on silently.
  void Open(bool device);
  void Close();
  bool DeviceOpen() const;
  // Loads every sound and music track; a missing file, or one that is not a WAV or an Ogg
  // Vorbis file, fails with its name. With a device the sounds are then decoded on a thread of
  // their own; one played before its turn is decoded at once. One that turns out unreadable
  // plays nothing and shows in LoadError.
  bool LoadAssets(const Manifest& manifest, const std::string& assetDir, std::string& error);
  // The first sound found unreadable when it was played, with its reason; "" when none.
  std::string LoadError() const;

  SoundId Find(std::string_view name) const;
  const std::string& Name(SoundId id) const;
  double Length(SoundId id) const;  // seconds
  bool IsMusic(SoundId id) const;

  // Starts a copy. When every voice is busy, the lowest priority below this one is stopped for
  // it; if none is lower, nothing plays and 0 comes back. Music plays one track at a time.
  VoiceId Play(SoundId id, int priority = 0, bool loop = false);
  void Stop(VoiceId voice);
  void StopSound(SoundId id);  // every copy
  void StopAll();
  bool IsPlaying(VoiceId voice) const;
  bool IsSoundPlaying(SoundId id) const;
  // Moves a copy's gain to `gain` over `ms` milliseconds (0: at once).
  void Fade(VoiceId voice, double gain, int ms);
  void FadeSound(SoundId id, double gain, int ms);
  double Gain(VoiceId voice) const;
  // Pauses the copies playing now; a copy started afterwards plays (the pause screen's clicks).
  // ResumeAll goes on with every paused copy. Paused: PauseAll came after the last ResumeAll.
  void PauseAll();
  void ResumeAll();
  bool Paused() const;
  void SetMasterMute(bool mute);

  // One game frame of time passes.
  void Update(double seconds);
  std::vector<VoiceInfo> Voices() const;

  // Every play and stop by sound name, for tests and the trace: "play snd_BrickBreak",
  // "stop 7". Only the latest entries are kept (at most kLogLimit, and once it has filled at
  // least half as many), so a long run does not fill memory.
  static constexpr std::size_t kLogLimit = 4096;
  const std::vector<std::string>& Log() const;
  void ClearLog();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace nubo
