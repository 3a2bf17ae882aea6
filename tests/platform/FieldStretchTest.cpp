// The field stretched into a window's box, whole or a part at a time, against SDL's own stretch
// of the whole box, which showed a scaled window before: the whole stretch must be SDL's to the
// bit, and the parts of a frame that changed, stretched over the stretch of the frame before,
// must give SDL's stretch of the new frame, at every scale a window can make. A part missed, or
// cut short at a scaled edge, leaves pixels of the old frame; a weight or a sample rounded
// otherwise than SDL rounds it shows anywhere.
#include "platform/FieldStretch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace nubo {
namespace {

constexpr int kFieldW = 640, kFieldH = 960;

struct Box {
  const char* window;  // a window that letter-boxes the field into this box
  int w, h;
  bool smooth;  // linear; nearest at a whole-number scale
};

const Box kBoxes[] = {
    {"1280 x 720 and 480 x 800", 480, 720, true},
    {"1366 x 768", 512, 768, true},
    {"700 x 900", 600, 900, true},
    {"1920 x 1080", 720, 1080, true},
    {"2560 x 1440", 960, 1440, true},
    {"3840 x 2160", 1440, 2160, true},
    {"the smallest window, 160 x 240", 160, 240, true},
    {"1280 x 1920, twice the field", 1280, 1920, false},
    {"1920 x 2880, three times", 1920, 2880, false},
};

void Noise(std::vector<std::uint32_t>& field, SoftRect r, std::mt19937& rng) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      field[static_cast<std::size_t>(y) * kFieldW + static_cast<std::size_t>(x)] = rng();
}

// SDL's stretch of the whole field into a box of its own, as a window of the canvas's format
// (SDL_PIXELFORMAT_RGB888, which reads the canvas's words as they are) had it.
std::vector<std::uint32_t> SdlStretch(std::vector<std::uint32_t>& field, const Box& box) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h));
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(field.data(), kFieldW, kFieldH, 32,
                                                         kFieldW * 4, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), box.w, box.h, 32, box.w * 4,
                                                       SDL_PIXELFORMAT_RGB888);
  EXPECT_TRUE(from && to) << SDL_GetError();
  if (from && to) {
    const int failed = box.smooth ? SDL_SoftStretchLinear(from, nullptr, to, nullptr)
                                  : SDL_SoftStretch(from, nullptr, to, nullptr);
    EXPECT_EQ(failed, 0) << SDL_GetError();
  }
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  return out;
}

std::string FirstDifference(const std::vector<std::uint32_t>& got,
                            const std::vector<std::uint32_t>& want, int width) {
  const auto bad = std::mismatch(got.begin(), got.end(), want.begin());
  if (bad.first == got.end()) return "";
  const auto at = static_cast<int>(bad.first - got.begin());
  char text[120];
  std::snprintf(text, sizeof text, "box pixel (%d, %d) is %08X, SDL's %08X", at % width, at / width,
                *bad.first, *bad.second);
  return text;
}

// A changed part of the field as the canvas's damage gives them: anywhere, the field's edges
// included, from one pixel to a good share of the field.
SoftRect RandomPart(std::mt19937& rng) {
  std::uniform_int_distribution<int> size(1, 120), edge(0, 3);
  SoftRect r{0, 0, size(rng), size(rng)};
  r.x = std::uniform_int_distribution<int>(0, kFieldW - r.w)(rng);
  r.y = std::uniform_int_distribution<int>(0, kFieldH - r.h)(rng);
  switch (edge(rng)) {
    case 0:
      r.x = 0;
      break;
    case 1:
      r.x = kFieldW - r.w;
      break;
    case 2:
      r.y = kFieldH - r.h;
      break;
    default:
      break;
  }
  return r;
}

// Eight pixels at a time where the processor can, and four: the same pixels either way.
class FieldStretchTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    was_ = SoftCanvasWide();
    if (SetSoftCanvasWide(GetParam()) != GetParam()) GTEST_SKIP() << "no 256-bit units here";
  }
  void TearDown() override { SetSoftCanvasWide(was_); }
  bool was_ = false;
};

INSTANTIATE_TEST_SUITE_P(Widths, FieldStretchTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Wide" : "Narrow"; });

TEST_P(FieldStretchTest, WholeAndInPartsItStretchesAsSdlStretchesTheWholeBox) {
  std::mt19937 rng(11);
  for (const Box& box : kBoxes) {
    SCOPED_TRACE(box.window);
    FieldStretch stretch;
    stretch.Fit(kFieldW, kFieldH, box.w, box.h, box.smooth);
    const SoftRect all{0, 0, box.w, box.h};
    std::vector<std::uint32_t> field(static_cast<std::size_t>(kFieldW) * kFieldH);
    Noise(field, {0, 0, kFieldW, kFieldH}, rng);
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(box.w) *
                                     static_cast<std::size_t>(box.h));
    stretch.Stretch(field.data(), kFieldW, shown.data(), box.w, all);
    ASSERT_EQ(FirstDifference(shown, SdlStretch(field, box), box.w), "") << "stretched whole";
    // A part's reach ends within half a scaled pixel and a rounding pixel of its scaled edges:
    // more is stretched for nothing.
    const double kx = static_cast<double>(box.w) / kFieldW,
                 ky = static_cast<double>(box.h) / kFieldH;
    const double mx = kx / 2 + 1.5, my = ky / 2 + 1.5;
    for (int frame = 0; frame < 8; ++frame) {
      const int count = std::uniform_int_distribution<int>(1, 6)(rng);
      std::vector<SoftRect> parts;
      for (int i = 0; i < count; ++i) {
        parts.push_back(RandomPart(rng));
        Noise(field, parts.back(), rng);
      }
      for (const SoftRect& r : parts) {
        const SoftRect reach = stretch.Reach(r);
        // Shrunk, a narrow part may fall between the pixels the box reads.
        if (reach.w <= 0 || reach.h <= 0) continue;
        EXPECT_GE(reach.x, std::floor(r.x * kx - mx));
        EXPECT_GE(reach.y, std::floor(r.y * ky - my));
        EXPECT_LE(reach.x + reach.w, std::ceil((r.x + r.w) * kx + mx));
        EXPECT_LE(reach.y + reach.h, std::ceil((r.y + r.h) * ky + my));
        stretch.Stretch(field.data(), kFieldW, shown.data(), box.w, reach);
      }
      ASSERT_EQ(FirstDifference(shown, SdlStretch(field, box), box.w), "")
          << "frame " << frame << ", stretched in parts";
    }
  }
}

}  // namespace
}  // namespace nubo
