#include "platform/System.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace nubo {
namespace {

constexpr struct {
  OsKind kind;
  const char* name;
} kOsNames[] = {{OsKind::Windows, "windows"}, {OsKind::MacOS, "macos"},
                {OsKind::Linux, "linux"},     {OsKind::IOS, "ios"},
                {OsKind::Android, "android"}, {OsKind::Tizen, "tizen"}};

OsKind HostOs() {
#if defined(_WIN32)
  return OsKind::Windows;
#elif defined(__APPLE__)
  return OsKind::MacOS;
#elif defined(__ANDROID__)
  return OsKind::Android;
#else
  return OsKind::Linux;
#endif
}

// Days from 1 March of year 0 in the proleptic Gregorian calendar (civil-from-days inverse).
long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;  // days since 1970-01-01
}

void CivilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr long kEpochOffset = 25569;  // days from 1899-12-30 to 1970-01-01

#if defined(_WIN32)
// nubo.exe is a windowed program, so Explorer opens no console beside the game; started from a
// console, it writes its help, messages and traces there all the same. Output already sent to
// a file or a pipe keeps going there.
const bool kConsoleJoined = [] {
  auto unset = [](DWORD which) {
    const HANDLE h = GetStdHandle(which);
    return h == nullptr || h == INVALID_HANDLE_VALUE;
  };
  const bool out = unset(STD_OUTPUT_HANDLE), err = unset(STD_ERROR_HANDLE);
  if ((!out && !err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  if (out) std::freopen("CONOUT$", "w", stdout);
  if (err) std::freopen("CONOUT$", "w", stderr);
  return true;
}();
#endif

}  // namespace

const char* OsName(OsKind k) {
  for (const auto& o : kOsNames)
    if (o.kind == k) return o.name;
  return "linux";
}

bool OsFromName(std::string_view name, OsKind& out) {
  for (const auto& o : kOsNames)
    if (name == o.name) {
      out = o.kind;
      return true;
    }
  return false;
}

std::string System::LanguageOfLocale(std::string_view locale) {
  const std::size_t end = locale.find_first_of("_-.@");
  const std::string_view lang = locale.substr(0, end);
  if (lang == "C" || lang == "POSIX") return "";
  return std::string(lang);
}

std::string System::HostLanguage() {
  std::string code;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) code = LanguageOfLocale(locales[0].language);
    SDL_free(locales);
  }
  // The same variables in the order the C library weighs them; the first one set decides.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (!code.empty()) break;
    const char* value = std::getenv(name);
    if (value && *value) {
      code = LanguageOfLocale(value);
      if (code.empty()) break;  // "C": the user asked for no language in particular
    }
  }
  return code.empty() ? "en" : code;
}

System::System() : os_(HostOs()), language_(HostLanguage()) {}

namespace {

// A variable's value as a message quotes it: printable ASCII as it is, every other byte escaped.
std::string Quoted(std::string_view v) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const char ch : v.substr(0, 200)) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + (v.size() > 200 ? "...\"" : "\"");
}

}  // namespace

bool System::StorageFromEnvironment(const char* xdgDataHome, const char* home, std::string& dir,
                                    std::string& problem) {
  dir.clear();
  problem.clear();
  std::string base;
  // The base directory specification: an empty XDG_DATA_HOME counts as unset, a relative one
  // is invalid.
  if (xdgDataHome && *xdgDataHome) {
    if (xdgDataHome[0] != '/') {
      problem = "XDG_DATA_HOME is not an absolute path: " + Quoted(xdgDataHome);
      return false;
    }
    base = xdgDataHome;
  } else if (!home) {
    problem = "HOME is not set";
    return false;
  } else if (!*home) {
    problem = "HOME is empty";
    return false;
  } else if (home[0] != '/') {
    problem = "HOME is not an absolute path: " + Quoted(home);
    return false;
  } else {
    base = home;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    base += base == "/" ? ".local/share" : "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  dir = (base == "/" ? "" : base) + "/Nubo/Nubo";
  return true;
}

const std::string& System::StorageDir() const {
  if (!storageKnown_) {
    storageKnown_ = true;
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
    // Asked of the environment here rather than of SDL, which takes an empty HOME or
    // XDG_DATA_HOME for the root folder.
    StorageFromEnvironment(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), storage_,
                           storageProblem_);
#else
    if (char* base = SDL_GetPrefPath("Nubo", "Nubo")) {
      storage_ = base;
      SDL_free(base);
    } else {
      storageProblem_ = "the system gives no folder for saved games";
    }
    if (!storage_.empty() && storage_.back() == '/') storage_.pop_back();
#endif
  }
  return storage_;
}

double System::Now() const {
  if (fixedClock_) return fixedNow_;
  const std::time_t t = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  return MakeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, local.tm_sec);
}

void System::SetNow(double datetime) {
  fixedClock_ = true;
  fixedNow_ = datetime;
}

void System::AdvanceClock(double seconds) {
  if (fixedClock_) fixedNow_ += seconds / 86400.0;
}

double System::MakeDateTime(int year, int month, int day, int hour, int minute, double second) {
  return static_cast<double>(DaysFromCivil(year, month, day) + kEpochOffset) +
         (hour * 3600 + minute * 60 + second) / 86400.0;
}

int System::Year(double datetime) {
  int y, m, d;
  CivilFromDays(static_cast<long>(std::floor(datetime)) - kEpochOffset, y, m, d);
  return y;
}

void System::Date(double datetime, int& year, int& month, int& day) {
  CivilFromDays(static_cast<long>(std::floor(datetime)) - kEpochOffset, year, month, day);
}

int System::DayOfYear(double datetime) {
  const long days = static_cast<long>(std::floor(datetime)) - kEpochOffset;
  int y, m, d;
  CivilFromDays(days, y, m, d);
  return static_cast<int>(days - DaysFromCivil(y, 1, 1) + 1);
}

std::uint64_t System::ClockSeed() const {
  return static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

void System::OpenUrl(const std::string& url) {
  urls_.push_back(url);
  if (urlListener_) urlListener_(url);
  if (realUrls_) SDL_OpenURL(url.c_str());
}

}  // namespace nubo
