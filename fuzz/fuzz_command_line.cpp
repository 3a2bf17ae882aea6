// The command line: any words, split at NUL bytes, are taken or refused with a reason, and
// what is taken is in range.
#include <vector>

#include "FuzzCheck.h"
#include "app/CommandLine.h"
#include "core/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace nubo;
  std::vector<std::string> words{"nubo"};
  std::string_view text = fuzz::Text(data, size);
  while (!text.empty()) {
    const std::size_t nul = text.find('\0');
    words.emplace_back(text.substr(0, nul));
    text.remove_prefix(nul == std::string_view::npos ? text.size() : nul + 1);
  }
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);
  Options o;
  std::string error;
  if (!ParseCommandLine(static_cast<int>(words.size()), argv.data(), o, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(o.frames >= -1);
  FUZZ_CHECK(o.control >= -1 && o.control <= 1);
  FUZZ_CHECK(o.windowWidth >= 0 && o.windowWidth <= 16384);
  FUZZ_CHECK(o.windowHeight >= 0 && o.windowHeight <= 16384);
  FUZZ_CHECK(o.scene.empty() || SceneFromName(o.scene) >= 0);
  FUZZ_CHECK(!o.noDraw || o.headless);
  // A save folder is never empty or relative: it would stand for another place.
  FUZZ_CHECK(o.saveDir.empty() || o.saveDir.front() == '/');
  for (const Screenshot& s : o.screenshots) FUZZ_CHECK(s.frame >= 0 && !s.path.empty());
  double date = 0;
  FUZZ_CHECK(o.date.empty() || ParseDate(o.date, date));
  return 0;
}
