// What every fuzz target shares: a check that stops the run with a message when a property of a
// parser breaks, so the fuzzer keeps the input that broke it, and a headless game for the
// parsers that feed one.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "app/GameSetup.h"
#include "core/Game.h"
#include "platform/Platform.h"

namespace nubo::fuzz {

#define FUZZ_CHECK(cond)                                                               \
  do {                                                                                 \
    if (!(cond)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                    \
    }                                                                                  \
  } while (0)

inline std::string_view Text(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// One platform for the whole run: no window, no sound, no drawing, the real assets or those of
// `assetDir` (the first call decides).
inline Platform& SharedPlatform(const std::string& assetDir = NUBO_ASSET_DIR) {
  static Platform* platform = [&] {
    auto* p = new Platform;
    PlatformConfig c;
    c.window = false;
    c.draw = false;
    c.assetDir = assetDir;
    std::string error;
    if (!p->Open(c, error)) {
      std::fprintf(stderr, "fuzz: cannot open the platform: %s\n", error.c_str());
      std::abort();
    }
    p->system.SetStorageDir("");
    return p;
  }();
  return *platform;
}

// A folder of this process's own for the files a target writes, on a memory file system where
// there is one: a save is flushed to the disk each time.
inline const std::string& ScratchDir() {
  static const std::string dir = [] {
    namespace fs = std::filesystem;
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // A new folder of its own, as mkdtemp makes, which not every C library has.
    std::random_device entropy;
    std::string pattern;
    for (int attempt = 0;; ++attempt) {
      if (attempt == 100) std::abort();
      pattern = (base / ("nubo-fuzz-" + std::to_string(entropy()))).string();
      std::error_code ec;
      if (fs::create_directory(pattern, ec)) break;
    }
    // Left by a run that ends normally; a crashed run's folder is small and in memory.
    static struct Cleanup {
      std::string path;
      ~Cleanup() {
        std::error_code ec;
        fs::remove_all(path, ec);
      }
    } cleanup{pattern};
    return pattern;
  }();
  return dir;
}

inline bool WriteBytes(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace nubo::fuzz
