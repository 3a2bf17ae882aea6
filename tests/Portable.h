// What the tests need of the operating system where POSIX and Windows spell it differently:
// environment variables, a new temporary folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace nubo::test {

inline void SetEnv(const char* name, const char* value) {
#if defined(_WIN32)
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}

inline void UnsetEnv(const char* name) {
#if defined(_WIN32)
  _putenv_s(name, "");  // an empty value removes the variable there
#else
  unsetenv(name);
#endif
}

// An environment variable set (or, with nullptr, unset) for as long as this lives, then put back
// as it was before.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      had_ = true;
      old_ = old;
    }
    Put(value);
  }
  ~ScopedEnv() { Put(had_ ? old_.c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void Put(const char* value) const {
    if (value)
      SetEnv(name_.c_str(), value);
    else
      UnsetEnv(name_.c_str());
  }

 private:
  std::string name_;
  bool had_ = false;
  std::string old_;
};

// A new folder under the system's temporary folder whose name starts with prefix, as mkdtemp
// makes one; empty when none could be made.
inline std::string MakeTempDir(const std::string& prefix) {
  namespace fs = std::filesystem;
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path p = fs::temp_directory_path() / (prefix + std::to_string(entropy()));
    std::error_code ec;
    if (fs::create_directory(p, ec)) return p.string();
  }
  return "";
}

}  // namespace nubo::test
