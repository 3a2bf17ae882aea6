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
