// Opens a headless platform on the real assets, without storage, for a benchmark, or stops the
// run saying why.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Platform.h"

namespace nubo {

inline void OpenBenchPlatform(Platform& platform, bool draw) {
  PlatformConfig c;
  c.window = false;
  c.draw = draw;
  std::string error;
  if (!platform.Open(c, error)) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    std::exit(1);
  }
  // A benchmark never reads or writes the player's save file.
  platform.system.SetStorageDir("");
}

}  // namespace nubo
