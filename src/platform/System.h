// What the game asks of the system: which kind of system it runs on, its language, the build
// configuration, the date and time, the random generator, the storage folder, links and
// ending or restarting the program. Tests set each of these instead of the real machine.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Random.h"

namespace nubo {

enum class OsKind { Windows, MacOS, Linux, IOS, Android, Tizen };
const char* OsName(OsKind k);  // "windows", "macos", "linux", "ios", "android", "tizen"
bool OsFromName(std::string_view name, OsKind& out);

class System {
 public:
  System();

  // The system kind the game's rules see. Linux is a desktop that follows the Windows rules.
  OsKind Os() const { return os_; }
  void SetOs(OsKind k) { os_ = k; }
  bool IsWindowsLike() const { return os_ == OsKind::Windows || os_ == OsKind::Linux; }
  bool IsDesktop() const { return IsWindowsLike() || os_ == OsKind::MacOS; }
  bool IsPhone() const {
    return os_ == OsKind::IOS || os_ == OsKind::Android || os_ == OsKind::Tizen;
  }

  // Two-letter language code of the system ("it", "en"), HostLanguage unless set.
  const std::string& Language() const { return language_; }
  void SetLanguage(std::string code) { language_ = std::move(code); }
  const std::string& Config() const { return config_; }
  void SetConfig(std::string name) { config_ = std::move(name); }

  // The user's first preferred language as SDL reports it, else the language of the first set
  // of LC_ALL, LC_MESSAGES and LANG, else "en".
  static std::string HostLanguage();
  // The language part of a locale name: "it_IT.UTF-8", "it-IT" and "it" give "it"; "C", "POSIX"
  // and the empty name give "".
  static std::string LanguageOfLocale(std::string_view locale);

  bool Suspended() const { return suspended_; }
  void SetSuspended(bool s) { suspended_ = s; }

  // Date-time as a number: days since 30 December 1899 with the time as a fraction, local time.
  double Now() const;
  // Fixes the clock (tests, --date); the fixed time still moves on with the frames.
  void SetNow(double datetime);
  void AdvanceClock(double seconds);
  static int DayOfYear(double datetime);  // 1..366
  static int Year(double datetime);
  static void Date(double datetime, int& year, int& month, int& day);
  static double MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                             double second = 0);

  Random& Rng() { return rng_; }
  std::uint64_t ClockSeed() const;

  // Per-application storage: the per-user data folder SDL names for the game (on Linux
  // ~/.local/share/Nubo/Nubo), asked for and created only when first needed, unless a folder was
  // set before. Empty: no storage, nothing is kept between runs.
  const std::string& StorageDir() const;
  // Setting "" switches storage off on purpose (tests): no folder, and no problem to tell.
  void SetStorageDir(std::string dir) {
    storage_ = std::move(dir);
    storageKnown_ = true;
    storageProblem_.clear();
  }
  // No storage, for the reason given, as when the environment names no usable folder (tests).
  void RefuseStorage(std::string why) {
    storage_.clear();
    storageKnown_ = true;
    storageProblem_ = std::move(why);
  }
  // Why the system gives no storage folder ("HOME is empty"); "" when it gives one, or when
  // storage was switched off on purpose.
  const std::string& StorageProblem() const {
    StorageDir();
    return storageProblem_;
  }
  // The per-user data folder from the environment as the XDG base directories have it:
  // XDG_DATA_HOME when set and not empty, else HOME/.local/share, then "Nubo/Nubo" under it.
  // An empty, unset or relative HOME, or a relative XDG_DATA_HOME, gives no folder and says
  // why: a relative one would land wherever the program was started from, an empty one at the
  // filesystem's root. Null stands for an unset variable.
  static bool StorageFromEnvironment(const char* xdgDataHome, const char* home, std::string& dir,
                                     std::string& problem);

  // Opens a link in the browser or store app; headless runs only record it. The listener hears
  // every link opened, wherever it runs.
  void OpenUrl(const std::string& url);
  void SetUrlListener(std::function<void(const std::string&)> listener) {
    urlListener_ = std::move(listener);
  }
  const std::vector<std::string>& OpenedUrls() const { return urls_; }
  void SetOpenUrlsForReal(bool real) { realUrls_ = real; }

  void End() { endRequested_ = true; }
  void Restart() { restartRequested_ = true; }
  bool EndRequested() const { return endRequested_; }
  bool RestartRequested() const { return restartRequested_; }
  void ClearRestart() { restartRequested_ = false; }

 private:
  OsKind os_;
  std::string language_ = "en";
  std::string config_ = "Default";
  bool suspended_ = false;
  bool fixedClock_ = false;
  double fixedNow_ = 0;
  Random rng_;
  mutable std::string storage_;
  mutable std::string storageProblem_;
  mutable bool storageKnown_ = false;
  std::vector<std::string> urls_;
  std::function<void(const std::string&)> urlListener_;
  bool realUrls_ = false;
  bool endRequested_ = false;
  bool restartRequested_ = false;
};

}  // namespace nubo
