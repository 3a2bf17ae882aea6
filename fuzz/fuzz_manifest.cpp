// The asset manifests: any text parses or is refused with a line named, and what parses loads
// (pictures measured, not decoded) without harm.
#include "FuzzCheck.h"
#include "platform/Manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace nubo;
  Manifest m;
  std::string error;
  if (!m.Parse(std::string(fuzz::Text(data, size)), "fuzz.manifest", error)) {
    FUZZ_CHECK(error.rfind("fuzz.manifest:", 0) == 0);
    return 0;
  }
  for (const SpriteEntry& s : m.sprites) {
    FUZZ_CHECK(s.frames > 0 && s.cols >= 0 && s.w >= 0 && s.h >= 0);
    if (s.bbox) FUZZ_CHECK((*s.bbox)[2] > 0 && (*s.bbox)[3] > 0);
  }
  for (const SoundEntry& s : m.sounds) FUZZ_CHECK(s.volume >= 0);
  for (const FontEntry& f : m.fonts) FUZZ_CHECK(f.size > 0);
  // Fonts are opened by the font library at start-up whatever their size; pictures are ours to
  // cut into frames.
  m.fonts.clear();
  m.fallbacks.clear();
  Graphics graphics;
  GraphicsConfig c;
  c.window = false;
  c.draw = false;
  fuzz::SharedPlatform();
  if (!graphics.Open(c, error)) std::abort();
  graphics.LoadAssets(m, NUBO_ASSET_DIR, error);
  graphics.Close();
  return 0;
}
