#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/BackgroundLoader.h"
#include "platform/FileRead.h"
#include "platform/Utf8.h"

namespace nubo {
namespace {

// No sound or track of the game lasts a day: a longer length is read from a damaged header,
// and such a sound would hold its voice for ever.
constexpr double kMaxSoundSeconds = 24 * 60 * 60;
// An effect is decoded whole before it plays: the game's last two seconds, and one of a minute
// already takes some 20 MB at the device's rate. Music streams, and is bounded by the day alone.
constexpr double kMaxEffectSeconds = 60;
// Sounds of one or two channels, at rates from the telephone's to the studio's.
constexpr std::uint32_t kMaxChannels = 2, kMinRate = 8000, kMaxRate = 192000;

// The largest effect the game ships is 172 KB and the largest track 1 MB; the caps of their files
// leave room for an effect of a minute at CD quality (10 MB) and a track of an hour.
constexpr std::uintmax_t kMaxEffectBytes = std::uintmax_t{32} << 20;
constexpr std::uintmax_t kMaxTrackBytes = std::uintmax_t{64} << 20;
// With a sound device every effect is decoded whole and kept, and every track's file is kept for
// the mixer to stream from: the game's own effects last 20 seconds in all and its tracks take
// 3 MB, so a manifest of many sounds is bounded by what they hold together.
constexpr double kMaxEffectSecondsInAll = 10 * 60;
constexpr std::uintmax_t kMaxTrackBytesInAll = std::uintmax_t{256} << 20;

bool SaneFormat(std::uint32_t channels, std::uint32_t rate) {
  return channels >= 1 && channels <= kMaxChannels && rate >= kMinRate && rate <= kMaxRate;
}

}  // namespace

bool WavHeaderOk(std::string_view bytes, double& seconds, std::string& why) {
  why = "not a whole WAV file";
  // The samples must all be there: a file cut short would play its length in silence or fail
  // to load on a machine with a sound device.
  auto le = [&](std::size_t at, std::size_t count) {
    std::uint32_t v = 0;
    for (std::size_t i = count; i-- > 0;) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return false;
  std::uint32_t bytesPerSecond = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view type = bytes.substr(at, 4);
    const std::uint32_t size = le(at + 4, 4);
    at += 8;
    if (type == "fmt ") {
      // A format block is 16 to 40 bytes.
      if (size < 16 || size > 64 || size > bytes.size() - at) return false;
      const std::uint32_t channels = le(at + 2, 2), rate = le(at + 4, 4), bits = le(at + 14, 2);
      if (!SaneFormat(channels, rate) || bits < 4 || bits > 64) {
        why = "a sound of " + std::to_string(channels) + " channels at " + std::to_string(rate) +
              " Hz, " + std::to_string(bits) + " bits a sample: not one the game plays";
        return false;
      }
      // The length from what the samples take once decoded, whatever the byte rate claims.
      bytesPerSecond = rate * channels * bits / 8;
      at += size;
    } else if (type == "data") {
      if (bytesPerSecond == 0 || size > bytes.size() - at) return false;
      seconds = static_cast<double>(size) / bytesPerSecond;
      if (seconds > kMaxEffectSeconds) {
        why = "a sound of " + std::to_string(static_cast<long long>(seconds)) +
              " seconds, longer than the " + std::to_string(static_cast<int>(kMaxEffectSeconds)) +
              " an effect may last";
        return false;
      }
      return true;
    } else {
      at += std::size_t{size} + (size & 1);
    }
  }
  return false;
}

bool OggHeaderOk(std::string_view bytes, double& seconds, std::string& why) {
  why = "not an Ogg Vorbis file";
  if (bytes.size() < 64) return false;
  // The stream's head and its last page (at most 65307 bytes) tell the format and the length.
  const std::string_view head = bytes.substr(0, 528);
  if (head.substr(0, 4) != "OggS") return false;
  std::uint32_t rate = 0, channels = 0;
  for (std::size_t i = 0; i + 16 < head.size() && i < 512; ++i) {
    if (head[i] == 1 && head.substr(i + 1, 6) == "vorbis") {
      channels = static_cast<unsigned char>(head[i + 11]);
      std::memcpy(&rate, &head[i + 12], 4);
      break;
    }
  }
  if (rate == 0) return false;
  if (!SaneFormat(channels, rate)) {
    why = "a track of " + std::to_string(channels) + " channels at " + std::to_string(rate) +
          " Hz: not one the game plays";
    return false;
  }
  const std::size_t tailFrom = bytes.size() > 65536 ? bytes.size() - 65536 : 0;
  const std::string_view tail = bytes.substr(tailFrom);
  if (tail.size() < 14) return false;
  // From the end back to just after the first page.
  for (std::size_t i = tail.size() - 14; tailFrom + i > 0; --i) {
    if (tail.substr(i, 4) == "OggS") {
      std::int64_t granule;
      std::memcpy(&granule, &tail[i + 6], 8);
      if (granule <= 0) return false;
      seconds = static_cast<double>(granule) / rate;
      return seconds <= kMaxSoundSeconds;
    }
    if (i == 0) break;
  }
  return false;
}

namespace {

// A sound decoded for the mixer, or a track opened for streaming from its file's bytes, which
// must outlive it.
struct Loaded {
  Mix_Chunk* chunk = nullptr;
  Mix_Music* track = nullptr;
  std::shared_ptr<const std::string> bytes;
  std::string error;
};

}  // namespace

struct Audio::Impl {
  struct Sound {
    std::string name, path;
    double length = 0;
    double volume = 1;
    bool music = false;
    Mix_Chunk* chunk = nullptr;
    Mix_Music* track = nullptr;
    std::shared_ptr<const std::string> bytes = nullptr;  // what the track streams from
    int pending = -1;                                    // still with the loader, under this number
  };
  struct Voice {
    VoiceId id = 0;
    SoundId sound = kNoSound;
    bool loop = false;
    int priority = 0;
    double position = 0;
    double gain = 1, target = 1, rate = 0;  // rate: gain change per second
    int channel = -1;                       // mixer channel, or -2 for music
    bool paused = false;
  };

  bool device = false;
  bool paused = false;
  bool mute = false;
  std::vector<Sound> sounds;
  std::unordered_map<std::string, SoundId> byName;
  bool Has(SoundId id) const { return id >= 0 && id < static_cast<int>(sounds.size()); }
  // Only for an id Has() passed, as every voice's is.
  Sound& Of(SoundId id) { return sounds[static_cast<std::size_t>(id)]; }
  const Sound& Of(SoundId id) const { return sounds[static_cast<std::size_t>(id)]; }
  std::vector<Voice> voices;
  VoiceId nextId = 1;
  std::vector<std::string> log;
  // Sounds are decoded while the first scenes play; one played before its turn waits for it.
  std::unique_ptr<BackgroundLoader<Loaded>> loader;
  std::string loadError;
  // Set as the device begins to close: from then on nothing is decoded, nothing plays, and no
  // sound is found broken, whatever the mixer answers while it shuts down.
  std::shared_ptr<std::atomic<bool>> closing = std::make_shared<std::atomic<bool>>(false);

  Sound& Ready(SoundId id) {
    Sound& s = Of(id);
    if (s.pending >= 0) {
      Loaded l = loader->Take(s.pending);
      s.pending = -1;
      s.chunk = l.chunk;
      s.track = l.track;
      s.bytes = std::move(l.bytes);
      if (!l.error.empty() && loadError.empty() && !*closing) loadError = l.error;
    }
    return s;
  }

  void Note(std::string entry) {
    // Trimmed by halves, so keeping the log costs the same per entry however long the run.
    if (log.size() >= kLogLimit) log.erase(log.begin(), log.begin() + kLogLimit / 2);
    log.push_back(std::move(entry));
  }

  void PauseDevice(const Voice& v, bool pause) {
    if (!device) return;
    if (v.channel == -2)
      pause ? Mix_PauseMusic() : Mix_ResumeMusic();
    else if (v.channel >= 0)
      pause ? Mix_Pause(v.channel) : Mix_Resume(v.channel);
  }

  Voice* Find(VoiceId id) {
    for (auto& v : voices)
      if (v.id == id) return &v;
    return nullptr;
  }

  void Apply(const Voice& v) {
    if (!device) return;
    const double g = mute ? 0 : std::clamp(v.gain * Of(v.sound).volume, 0.0, 1.0);
    const int vol = static_cast<int>(std::lround(g * MIX_MAX_VOLUME));
    if (v.channel == -2)
      Mix_VolumeMusic(vol);
    else if (v.channel >= 0)
      Mix_Volume(v.channel, vol);
  }

  void Halt(const Voice& v) {
    if (!device) return;
    if (v.channel == -2)
      Mix_HaltMusic();
    else if (v.channel >= 0)
      Mix_HaltChannel(v.channel);
  }

  void Remove(VoiceId id) {
    auto it =
        std::find_if(voices.begin(), voices.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices.end()) return;
    Halt(*it);
    Note("stop " + Of(it->sound).name);
    voices.erase(it);
  }
};

namespace {

#if defined(__linux__)
extern "C" void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA writes every failed step of finding a device to the terminal, eight lines on a machine
// without one, before SDL gives up on it; the game says so itself, once. SDL loads the library
// by its name at run time, so the same copy is loaded here, first, and kept, and its error
// handler replaced with one that says nothing.
void SilenceAlsa() {
#if defined(__linux__)
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(QuietAlsa);
#endif
}

void SayNoSound(const char* why) {
  std::fprintf(stderr, "nubo: no sound device (%s); playing on without sound\n",
               why && *why ? why : "none found");
}

}  // namespace

Audio::Audio() : impl_(std::make_unique<Impl>()) {}
Audio::~Audio() {
  Close();
}

void Audio::Open(bool device) {
  Impl& m = *impl_;
  m.closing = std::make_shared<std::atomic<bool>>(false);
  if (!device) return;
  SilenceAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SayNoSound(SDL_GetError());
    return;
  }
  // SDL picks its sample converters the first time any conversion is asked for, without a lock,
  // and marks them picked before they are all in place. The device's thread and the sound
  // decoder's thread would race to be first, and the one that lost found no converter at all
  // ("No conversion from source format to float available"): every sound it decoded in that
  // moment was taken for a broken file. One conversion asked for here, before either thread
  // exists, settles the choice once.
  SDL_AudioCVT first;
  SDL_BuildAudioCVT(&first, AUDIO_S16SYS, 2, 22050, AUDIO_F32SYS, 2, 44100);
  // Buffers of 512 frames, 12 ms: the device's thread lets two buffers' time pass as it closes,
  // so the program ends within a frame or two of the player's last OK, and a sound follows its
  // cause sooner.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
    SayNoSound(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kVoices);
  m.device = true;
}

void Audio::Close() {
  Impl& m = *impl_;
  *m.closing = true;
  if (m.device) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  m.loader.reset();
  for (auto& s : m.sounds) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    if (s.track) Mix_FreeMusic(s.track);
  }
  m.sounds.clear();
  m.byName.clear();
  m.voices.clear();
  if (m.device) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.device = false;
  }
}

bool Audio::DeviceOpen() const {
  return impl_->device;
}

std::string Audio::LoadError() const {
  return *impl_->closing ? std::string() : impl_->loadError;
}

bool Audio::LoadAssets(const Manifest& manifest, const std::string& dir, std::string& error) {
  Impl& m = *impl_;
  double effectSeconds = 0;
  std::uintmax_t trackBytes = 0;
  auto add = [&](const SoundEntry& e, bool music) {
    Impl::Sound s{e.name, dir + "/" + e.path, 0, e.volume, music};
    // The file is read here, checked for what it is and its size first, and its header is
    // checked before anything is decoded.
    auto bytes = std::make_shared<std::string>();
    std::string why;
    if (ReadFileBounded(s.path, music ? kMaxTrackBytes : kMaxEffectBytes, *bytes, why) !=
            FileStatus::Ok ||
        !(music ? OggHeaderOk(*bytes, s.length, why) : WavHeaderOk(*bytes, s.length, why))) {
      error = s.path + ": " + why;
      return false;
    }
    if (music && (trackBytes += bytes->size()) > kMaxTrackBytesInAll) {
      error = s.path + ": the manifest's tracks together pass " + ByteCount(kMaxTrackBytesInAll) +
              ", more than the game plays";
      return false;
    }
    if (!music && (effectSeconds += s.length) > kMaxEffectSecondsInAll) {
      error = s.path + ": the manifest's effects together pass " +
              std::to_string(static_cast<int>(kMaxEffectSecondsInAll / 60)) +
              " minutes, more than the game plays";
      return false;
    }
    if (m.device) {
      if (!m.loader)
        m.loader = std::make_unique<BackgroundLoader<Loaded>>(
            [](Loaded& l) {
              if (l.chunk) Mix_FreeChunk(l.chunk);
              if (l.track) Mix_FreeMusic(l.track);
            },
            // SDL keeps its error text per thread.
            [] { SDL_TLSCleanup(); });
      s.pending = m.loader->Add([path = s.path, music, closing = m.closing,
                                 file = std::shared_ptr<const std::string>(std::move(bytes))] {
        Loaded l;
        if (*closing) return l;
        // An effect is decoded whole and its file let go; a track streams from its file.
        SDL_RWops* rw = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
        if (music) {
          l.track = Mix_LoadMUS_RW(rw, 1);
          if (l.track) l.bytes = file;
        } else {
          l.chunk = Mix_LoadWAV_RW(rw, 1);
        }
        if (!l.track && !l.chunk) l.error = path + ": cannot load (" + Mix_GetError() + ")";
        return l;
      });
    }
    m.byName[s.name] = static_cast<SoundId>(m.sounds.size());
    m.sounds.push_back(std::move(s));
    return true;
  };
  for (const auto& e : manifest.sounds)
    if (!add(e, false)) return false;
  for (const auto& e : manifest.music)
    if (!add(e, true)) return false;
  return true;
}

SoundId Audio::Find(std::string_view name) const {
  auto it = impl_->byName.find(std::string(name));
  return it == impl_->byName.end() ? kNoSound : it->second;
}

const std::string& Audio::Name(SoundId id) const {
  static const std::string none;
  return impl_->Has(id) ? impl_->Of(id).name : none;
}

double Audio::Length(SoundId id) const {
  return impl_->Has(id) ? impl_->Of(id).length : 0;
}

bool Audio::IsMusic(SoundId id) const {
  return impl_->Has(id) && impl_->Of(id).music;
}

VoiceId Audio::Play(SoundId id, int priority, bool loop) {
  Impl& m = *impl_;
  if (*m.closing || !m.Has(id)) return 0;
  const Impl::Sound& s = m.Ready(id);
  if (s.music) {
    for (const auto& v : std::vector<Impl::Voice>(m.voices))
      if (m.Of(v.sound).music) m.Remove(v.id);
  } else {
    int effects = 0;
    for (const auto& v : m.voices) effects += !m.Of(v.sound).music;
    if (effects >= kVoices) {
      const Impl::Voice* lowest = nullptr;
      for (const auto& v : m.voices)
        if (!m.Of(v.sound).music && (!lowest || v.priority < lowest->priority)) lowest = &v;
      if (!lowest || lowest->priority >= priority) return 0;
      m.Remove(lowest->id);
    }
  }
  Impl::Voice v;
  v.id = m.nextId++;
  v.sound = id;
  v.loop = loop;
  v.priority = priority;
  if (m.device) {
    if (s.music) {
      if (s.track && Mix_PlayMusic(s.track, loop ? -1 : 1) == 0) v.channel = -2;
    } else if (s.chunk) {
      v.channel = Mix_PlayChannel(-1, s.chunk, loop ? -1 : 0);
    }
  }
  m.Apply(v);
  m.voices.push_back(v);
  m.Note("play " + s.name);
  return v.id;
}

void Audio::Stop(VoiceId voice) {
  impl_->Remove(voice);
}

void Audio::StopSound(SoundId id) {
  Impl& m = *impl_;
  for (const auto& v : std::vector<Impl::Voice>(m.voices))
    if (v.sound == id) m.Remove(v.id);
}

void Audio::StopAll() {
  Impl& m = *impl_;
  for (const auto& v : std::vector<Impl::Voice>(m.voices)) m.Remove(v.id);
}

bool Audio::IsPlaying(VoiceId voice) const {
  return impl_->Find(voice) != nullptr;
}

bool Audio::IsSoundPlaying(SoundId id) const {
  for (const auto& v : impl_->voices)
    if (v.sound == id) return true;
  return false;
}

void Audio::Fade(VoiceId voice, double gain, int ms) {
  Impl::Voice* v = impl_->Find(voice);
  if (!v) return;
  v->target = std::clamp(gain, 0.0, 1.0);
  if (ms <= 0) {
    v->gain = v->target;
    v->rate = 0;
    impl_->Apply(*v);
  } else {
    v->rate = std::abs(v->target - v->gain) / (ms / 1000.0);
  }
}

void Audio::FadeSound(SoundId id, double gain, int ms) {
  for (const auto& v : std::vector<Impl::Voice>(impl_->voices))
    if (v.sound == id) Fade(v.id, gain, ms);
}

double Audio::Gain(VoiceId voice) const {
  const Impl::Voice* v = impl_->Find(voice);
  return v ? v->gain : 0;
}

void Audio::PauseAll() {
  Impl& m = *impl_;
  m.paused = true;
  for (auto& v : m.voices) {
    if (v.paused) continue;
    v.paused = true;
    m.PauseDevice(v, true);
  }
}

void Audio::ResumeAll() {
  Impl& m = *impl_;
  m.paused = false;
  for (auto& v : m.voices) {
    if (!v.paused) continue;
    v.paused = false;
    m.PauseDevice(v, false);
  }
}

bool Audio::Paused() const {
  return impl_->paused;
}

void Audio::SetMasterMute(bool mute) {
  impl_->mute = mute;
  for (const auto& v : impl_->voices) impl_->Apply(v);
}

void Audio::Update(double seconds) {
  Impl& m = *impl_;
  for (auto& v : m.voices) {
    if (v.paused) continue;
    if (v.rate > 0) {
      const double step = v.rate * seconds;
      if (std::abs(v.target - v.gain) <= step) {
        v.gain = v.target;
        v.rate = 0;
      } else {
        v.gain += v.target > v.gain ? step : -step;
      }
      m.Apply(v);
    }
    v.position += seconds;
  }
  // Sixty steps of 1/60 s do not add up to exactly one second; a sound of 30 frames must
  // still end on the 30th.
  constexpr double kSlack = 1e-6;
  std::vector<VoiceId> ended;
  for (auto& v : m.voices) {
    const double len = m.Of(v.sound).length;
    if (v.loop && len > 0) {
      if (v.position >= len - kSlack)
        v.position = std::max(0.0, v.position - len * std::floor((v.position + kSlack) / len));
    } else if (v.position >= len - kSlack) {
      ended.push_back(v.id);
    }
  }
  for (VoiceId id : ended) {
    auto it =
        std::find_if(m.voices.begin(), m.voices.end(), [id](const auto& v) { return v.id == id; });
    m.voices.erase(it);  // it ended by itself; the device's copy has ended too
  }
}

std::vector<VoiceInfo> Audio::Voices() const {
  std::vector<VoiceInfo> out;
  for (const auto& v : impl_->voices)
    out.push_back({v.id, v.sound, v.loop, v.priority, v.position, v.gain});
  return out;
}

const std::vector<std::string>& Audio::Log() const {
  return impl_->log;
}
void Audio::ClearLog() {
  impl_->log.clear();
}

}  // namespace nubo
