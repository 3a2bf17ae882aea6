// A window of SDL's offscreen driver that shows the field at a scale, drawn on the processor:
// a frame where little changed is stretched into the window only where it changed, and the
// window must then hold exactly what the same frame shows drawn and stretched whole, bars and
// all, at every scale and after a switch to full screen. (That the whole stretch is SDL's own,
// to the bit, FieldStretchTest shows.)
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Portable.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Platform.h"

namespace nubo {
namespace {

using test::Picture;
using test::TempDir;

// Pictures whose every pixel differs from its neighbours, so that a stretch that samples or
// weighs one pixel wrong shows.
Picture NoisePicture(int w, int h, std::mt19937& rng) {
  Picture p(w, h);
  for (auto& px : p.px) {
    const std::uint32_t v = rng();
    px = {{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
           static_cast<std::uint8_t>(v >> 16)},
          255};
  }
  return p;
}

struct Sprite {
  double x, y;
  Colour tint;
};

class ScaledWindow {
 public:
  ScaledWindow(const TempDir& dir, int w, int h) {
    std::string error;
    opened_ = platform_.Open(test::CanvasWindow(w, h, dir.Dir()), error);
    error_ = error;
  }
  bool Opened() const { return opened_; }
  const std::string& Error() const { return error_; }
  Graphics& g() { return platform_.graphics; }

  void Draw(const std::vector<Sprite>& sprites) {
    g().BeginFrame(kBlack);
    g().DrawSprite(g().FindSprite("spr_Backdrop"), 0, 0, 0);
    for (const Sprite& s : sprites)
      g().DrawSprite(g().FindSprite("spr_Speck"), 0, s.x, s.y, 1, 1, 0, s.tint);
    g().EndFrame();
  }

  std::vector<Colour> Window() {
    std::vector<Colour> pixels;
    const int w = g().WindowWidth(), h = g().WindowHeight();
    pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels.push_back(g().WindowColourAt(x, y));
    return pixels;
  }

 private:
  Platform platform_;
  bool opened_ = false;
  std::string error_;
};

std::string FirstDifference(const std::vector<Colour>& got, const std::vector<Colour>& want,
                            int width) {
  if (got.size() != want.size()) return "the window changed its size";
  for (std::size_t i = 0; i < got.size(); ++i)
    if (got[i].r != want[i].r || got[i].g != want[i].g || got[i].b != want[i].b)
      return "window pixel (" + std::to_string(static_cast<int>(i) % width) + ", " +
             std::to_string(static_cast<int>(i) / width) + ") shows " +
             ::testing::PrintToString(got[i]) + ", stretched whole " +
             ::testing::PrintToString(want[i]);
  return "";
}

TEST(ScaledWindowTest, AFrameStretchedWhereItChangedShowsWhatTheWholeStretchShows) {
  const test::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  std::mt19937 rng(7);
  TempDir dir;
  dir.Write("backdrop.png", NoisePicture(640, 960, rng).Png());
  dir.Write("speck.png", NoisePicture(24, 24, rng).Png());
  dir.Write("pictures.manifest", "sprite spr_Backdrop backdrop.png\nsprite spr_Speck speck.png\n");
  struct Case {
    int w, h;
    bool fullscreen;  // then switched to the offscreen display's 1024 x 768
  } cases[] = {
      {1280, 720, false},  {480, 800, false},
      {3840, 2160, false}, {1280, 1920, false},  // twice the field: by nearest pixel
      {700, 900, true},
  };
  const long field = 640L * 960;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    ScaledWindow window(dir, c.w, c.h);
    if (!window.Opened()) GTEST_SKIP() << "no window here: " << window.Error();
    window.g().WaitForPictures();
    // Specks all over the field, some across its edges.
    std::vector<Sprite> sprites;
    std::uniform_real_distribution<double> x(-12, 640), y(-12, 960);
    std::uniform_int_distribution<int> byte(64, 255);
    auto place = [&](Sprite& s) {
      s = {x(rng),
           y(rng),
           {static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng)),
            static_cast<std::uint8_t>(byte(rng))}};
    };
    sprites.resize(40);
    for (Sprite& s : sprites) place(s);
    window.Draw(sprites);
    if (c.fullscreen) {
      window.g().SetFullscreen(true);
      window.Draw(sprites);
      // A Windows build of SDL leaves the window's new size to the system to tell, which the
      // offscreen driver never does: there the window keeps its size.
#if !defined(_WIN32)
      ASSERT_EQ(window.g().WindowWidth(), 1024);
#endif
    }
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      for (int i = 0; i < 4; ++i) place(sprites[static_cast<std::size_t>(rng() % sprites.size())]);
      window.Draw(sprites);
      ASSERT_LT(window.g().PixelsRedrawn(), field / 2) << "drawn and stretched in parts";
      const std::vector<Colour> parts = window.Window();
      window.g().RedrawWhole();
      window.Draw(sprites);
      ASSERT_EQ(window.g().PixelsRedrawn(), field);
      const std::vector<Colour> whole = window.Window();
      const std::string difference = FirstDifference(parts, whole, window.g().WindowWidth());
      ASSERT_EQ(difference, "");
    }
  }
}

}  // namespace
}  // namespace nubo
