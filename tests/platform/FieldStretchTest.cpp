// The field stretched into a window's box a part at a time: the parts of a frame that changed,
// stretched over the stretch of the frame before, must give exactly the new frame stretched
// whole, at every scale a window can make; a part missed, or cut short at a scaled edge, leaves
// pixels of the old frame.
#include "platform/FieldStretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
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

TEST(FieldStretchTest, ChangedPartsStretchedOverTheFrameBeforeGiveTheWholeStretch) {
  std::mt19937 rng(11);
  for (const Box& box : kBoxes) {
    SCOPED_TRACE(box.window);
    FieldStretch stretch;
    stretch.Fit(kFieldW, kFieldH, box.w, box.h, box.smooth);
    const SoftRect all{0, 0, box.w, box.h};
    std::vector<std::uint32_t> field(static_cast<std::size_t>(kFieldW) * kFieldH);
    Noise(field, {0, 0, kFieldW, kFieldH}, rng);
    const std::size_t boxPixels = static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h);
    std::vector<std::uint32_t> shown(boxPixels), whole(boxPixels);
    stretch.Stretch(field.data(), kFieldW, shown.data(), box.w, all);
    // A part's reach ends within half a scaled pixel and a rounding pixel of its scaled edges:
    // more is stretched for nothing.
    const double kx = static_cast<double>(box.w) / kFieldW,
                 ky = static_cast<double>(box.h) / kFieldH;
    const double mx = kx / 2 + 1.5, my = ky / 2 + 1.5;
    for (int frame = 0; frame < 12; ++frame) {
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
      stretch.Stretch(field.data(), kFieldW, whole.data(), box.w, all);
      const auto bad = std::mismatch(shown.begin(), shown.end(), whole.begin());
      if (bad.first == shown.end()) continue;
      const auto at = static_cast<int>(bad.first - shown.begin());
      ADD_FAILURE() << "frame " << frame << ": box pixel (" << at % box.w << ", " << at / box.w
                    << ") is " << std::hex << *bad.first << " after the parts, " << *bad.second
                    << " stretched whole";
      break;
    }
  }
}

}  // namespace
}  // namespace nubo
