#include "platform/SoftCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace nubo {
namespace {

// The canvas's arithmetic, written out the slow way: modulate, then copy, blend or add.
std::uint32_t Reference(std::uint32_t d, std::uint32_t s, SoftTint t, SoftMode mode) {
  unsigned sa = (s >> 24) * t.a / 255;
  unsigned sr = (s >> 16 & 255) * t.r / 255, sg = (s >> 8 & 255) * t.g / 255,
           sb = (s & 255) * t.b / 255;
  unsigned da = d >> 24, dr = d >> 16 & 255, dg = d >> 8 & 255, db = d & 255;
  switch (mode) {
    case SoftMode::Copy:
      return sa << 24 | sr << 16 | sg << 8 | sb;
    case SoftMode::Blend:
      dr = (sr * sa + (255 - sa) * dr) / 255;
      dg = (sg * sa + (255 - sa) * dg) / 255;
      db = (sb * sa + (255 - sa) * db) / 255;
      da = (sa * 255 + (255 - sa) * da) / 255;
      break;
    case SoftMode::Add:
      dr = std::min(255u, dr + sr * sa / 255);
      dg = std::min(255u, dg + sg * sa / 255);
      db = std::min(255u, db + sb * sa / 255);
      break;
  }
  return da << 24 | dr << 16 | dg << 8 | db;
}

SoftImage Noise(int w, int h, std::mt19937& rng) {
  SoftImage image{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
  for (auto& p : image.px) {
    p = rng();
    // Plenty of the clear and solid pixels that take the short cuts.
    if (p % 5 == 0) p &= 0x00ffffffu;
    if (p % 7 == 0) p |= 0xff000000u;
  }
  return image;
}

SoftCanvas Filled(int w, int h, std::mt19937& rng) {
  SoftCanvas canvas;
  canvas.Resize(w, h);
  for (int i = 0; i < w * h; ++i) canvas.Pixels()[i] = rng() | 0xff000000u;
  return canvas;
}

// The canvas's way of drawing, eight pixels at a time or four, set for one test and put back.
class Width {
 public:
  explicit Width(bool wide) : was_(SoftCanvasWide()) { on_ = SetSoftCanvasWide(wide); }
  ~Width() { SetSoftCanvasWide(was_); }
  bool On() const { return on_; }

 private:
  bool was_, on_ = false;
};

// Every mode, modulated and not, at its own size, stretched, shrunk, mirrored and cut by the
// canvas's edges, pixel for pixel as the slow arithmetic gives it, four pixels at a time and
// eight; and the same again when the canvas draws a copy it has drawn before, from the columns
// it kept.
void CopiesMatchThePerPixelArithmetic() {
  std::mt19937 rng(5);
  const SoftImage image = Noise(13, 9, rng);
  struct Case {
    SoftRect src, dst;
    bool flipX, flipY;
  } cases[] = {
      {{0, 0, 13, 9}, {3, 2, 13, 9}, false, false},    // own size
      {{2, 1, 7, 5}, {-3, -2, 21, 15}, false, false},  // stretched, cut at the top left
      {{0, 0, 13, 9}, {20, 10, 6, 4}, true, false},    // shrunk and mirrored
      {{1, 1, 11, 7}, {25, 15, 11, 7}, true, true},    // cut at the bottom right
  };
  for (SoftMode mode : {SoftMode::Copy, SoftMode::Blend, SoftMode::Add})
    for (SoftTint tint : {SoftTint{}, SoftTint{200, 90, 255, 140}}) {
      SoftCanvas canvas;
      canvas.Resize(32, 20);
      for (int use = 1; use <= 3; ++use)
        for (const Case& c : cases) {
          SCOPED_TRACE(::testing::Message()
                       << "mode " << static_cast<int>(mode) << " dst " << c.dst.x << "," << c.dst.y
                       << " tint " << int(tint.a) << " use " << use);
          std::mt19937 fill(9);
          for (int i = 0; i < 32 * 20; ++i) canvas.Pixels()[i] = fill() | 0xff000000u;
          const std::vector<std::uint32_t> before(canvas.Pixels(), canvas.Pixels() + 32 * 20);
          canvas.Copy(image, c.src, c.dst, c.flipX, c.flipY, tint, mode);
          for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 32; ++x) {
              std::uint32_t want = before[y * 32 + x];
              const int i = x - c.dst.x, j = y - c.dst.y;
              if (i >= 0 && j >= 0 && i < c.dst.w && j < c.dst.h) {
                // Nearest texel, half a step in.
                int u = static_cast<int>((2 * i + 1) * c.src.w / (2 * c.dst.w));
                int v = static_cast<int>((2 * j + 1) * c.src.h / (2 * c.dst.h));
                if (c.flipX) u = c.src.w - 1 - u;
                if (c.flipY) v = c.src.h - 1 - v;
                want = Reference(want, image.At(c.src.x + u, c.src.y + v), tint, mode);
              }
              ASSERT_EQ(canvas.At(x, y), want) << "at " << x << ", " << y;
            }
        }
    }
}

TEST(SoftCanvas, CopiesMatchThePerPixelArithmeticInEveryMode) {
  for (bool wide : {false, true}) {
    const Width width(wide);
    if (width.On() != wide) continue;
    SCOPED_TRACE(wide ? "eight at a time" : "four at a time");
    CopiesMatchThePerPixelArithmetic();
  }
}

TEST(SoftCanvas, FilledRectanglesBlendAndAddWithinTheCanvasOnly) {
  for (SoftMode mode : {SoftMode::Copy, SoftMode::Blend, SoftMode::Add}) {
    std::mt19937 fill(3);
    SoftCanvas canvas = Filled(17, 11, fill);
    const std::vector<std::uint32_t> before(canvas.Pixels(), canvas.Pixels() + 17 * 11);
    const SoftTint colour{250, 40, 120, 77};
    canvas.FillRect({-4, 3, 19, 30}, colour, mode);
    for (int y = 0; y < 11; ++y)
      for (int x = 0; x < 17; ++x) {
        const bool inside = x < 15 && y >= 3;
        const std::uint32_t want =
            inside ? Reference(before[y * 17 + x], 0xffffffffu, colour, mode) : before[y * 17 + x];
        ASSERT_EQ(canvas.At(x, y), want) << "mode " << int(mode) << " at " << x << ", " << y;
      }
  }
}

// A quarter turn counterclockwise on screen: the picture's top row ends up as its left column,
// read from the bottom up.
TEST(SoftCanvas, ATurnedCopyTurnsCounterclockwiseAboutItsCentre) {
  SoftImage image{4, 2, {}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) image.px.push_back(0xff000000u | (y * 4 + x + 1));
  SoftCanvas canvas;
  canvas.Resize(10, 10);
  canvas.Clear(0, 0, 0);
  // The box 4 x 2 at (3, 4), turned about its centre (5, 5).
  canvas.CopyTurned(image, {0, 0, 4, 2}, 3, 4, 4, 2, 90, 2, 1, false, false, {}, SoftMode::Copy);
  for (int y = 3; y < 7; ++y)
    for (int x = 4; x < 6; ++x) {
      const int u = 3 - (y - 3), v = x - 4;  // back into the picture
      EXPECT_EQ(canvas.At(x, y) & 0xff, static_cast<std::uint32_t>(v * 4 + u + 1))
          << x << ", " << y;
    }
  EXPECT_EQ(canvas.At(3, 4) & 0xff, 0u);
  EXPECT_EQ(canvas.At(6, 4) & 0xff, 0u);

  // No turn at all lands exactly where the upright copy does.
  SoftCanvas upright, turned;
  upright.Resize(10, 10);
  turned.Resize(10, 10);
  upright.Copy(image, {0, 0, 4, 2}, {2, 3, 8, 4}, true, false, {}, SoftMode::Copy);
  turned.CopyTurned(image, {0, 0, 4, 2}, 2, 3, 8, 4, 0, 1, 1, true, false, {}, SoftMode::Copy);
  EXPECT_EQ(std::vector<std::uint32_t>(upright.Pixels(), upright.Pixels() + 100),
            std::vector<std::uint32_t>(turned.Pixels(), turned.Pixels() + 100));
}

// At a quarter turn a row's step across the box is nearly nothing, which puts the row's bounds
// far off: the copy must still cover exactly its box, wherever the box stands.
TEST(SoftCanvas, QuarterTurnsCoverTheirBoxAnywhere) {
  const SoftImage white{3, 2, std::vector<std::uint32_t>(6, 0xffffffffu)};
  for (double angle : {90.0, -90.0, 270.0, 450.0})
    for (float x : {-2.25f, 0.25f, 3.25f, 10.75f}) {
      SCOPED_TRACE(::testing::Message() << angle << " degrees at " << x);
      SoftCanvas canvas;
      canvas.Resize(12, 12);
      canvas.Clear(0, 0, 0);
      // A 3 x 2 box turned about its middle (x + 1.5, 6.25): it stands 2 wide and 3 tall, over
      // the pixel centres from x + 0.5 to x + 2.5 across and 4.75 to 7.75 down.
      canvas.CopyTurned(white, {0, 0, 3, 2}, x, 5.25f, 3, 2, angle, 1.5f, 1, false, false, {},
                        SoftMode::Copy);
      for (int py = 0; py < 12; ++py)
        for (int px = 0; px < 12; ++px) {
          const bool inside =
              px + 0.5 >= x + 0.5 && px + 0.5 < x + 2.5 && py + 0.5 >= 4.75 && py + 0.5 < 7.75;
          ASSERT_EQ((canvas.At(px, py) & 0xff) != 0, inside) << px << ", " << py;
        }
    }
}

// Triangles sharing edges, added one unit each, cover every pixel of a shape exactly once: no
// seams and no pixel drawn twice where a translucent strip would show it.
TEST(SoftCanvas, TrianglesSharingEdgesCoverEachPixelOnce) {
  SoftCanvas canvas;
  canvas.Resize(40, 40);
  canvas.Clear(0, 0, 0);
  const SoftTint one{1, 1, 1, 255};
  // A fan of eight triangles about the square's centre, whose shared edges (across, down and
  // along the diagonals) and outer edges all run through pixel centres.
  std::vector<SoftVertex> v{{20.5f, 20.5f, one}};
  const float ring[][2] = {{4.5f, 20.5f},  {4.5f, 4.5f},   {20.5f, 4.5f},
                           {36.5f, 4.5f},  {36.5f, 20.5f}, {36.5f, 36.5f},
                           {20.5f, 36.5f}, {4.5f, 36.5f},  {4.5f, 20.5f}};
  for (const auto& p : ring) v.push_back({p[0], p[1], one});
  std::vector<int> fan;
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
  canvas.Triangles(nullptr, v, fan, SoftMode::Add);
  int covered = 0;
  for (int i = 0; i < 1600; ++i) {
    const std::uint32_t red = canvas.Pixels()[i] >> 16 & 255;
    ASSERT_LE(red, 1u) << "pixel " << i % 40 << ", " << i / 40 << " drawn twice";
    covered += red;
  }
  EXPECT_EQ(covered, 32 * 32);
  EXPECT_EQ(canvas.At(20, 20) >> 16 & 255, 1u);
  EXPECT_EQ(canvas.At(0, 0) >> 16 & 255, 0u);
}

TEST(SoftCanvas, TexturedTrianglesSampleTheirTexelsAndColours) {
  SoftImage image{2, 2, {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu}};
  SoftCanvas canvas;
  canvas.Resize(8, 8);
  canvas.Clear(0, 0, 0);
  const SoftTint half{255, 255, 128, 255};
  const std::vector<SoftVertex> quad{
      {0, 0, half, 0, 0}, {8, 0, half, 2, 0}, {0, 8, half, 0, 2}, {8, 8, half, 2, 2}};
  const std::vector<int> two{0, 1, 2, 1, 3, 2};
  canvas.Triangles(&image, quad, two, SoftMode::Copy);
  EXPECT_EQ(canvas.At(1, 1), 0xffff0000u);
  EXPECT_EQ(canvas.At(6, 1), 0xff00ff00u);
  EXPECT_EQ(canvas.At(1, 6), 0xff000080u);  // blue, halved by the vertices' colour
  EXPECT_EQ(canvas.At(6, 6), 0xffffff80u);
}

// Each channel, alpha too, is its corners' mixed by the pixel centre's weights.
TEST(SoftCanvas, ShadedTrianglesMixEachChannelFromTheCorners) {
  SoftCanvas canvas;
  canvas.Resize(64, 64);
  canvas.Clear(0, 0, 0);
  const SoftTint ca{255, 0, 30, 255}, cb{0, 255, 90, 128}, cc{0, 0, 240, 0};
  const std::vector<SoftVertex> v{{1, 1, ca}, {61, 1, cb}, {1, 61, cc}};
  canvas.Triangles(nullptr, v, {}, SoftMode::Copy);
  for (const auto& [x, y] : {std::pair{1, 1}, {59, 1}, {1, 59}, {21, 21}, {40, 9}, {5, 33}}) {
    SCOPED_TRACE(::testing::Message() << "at " << x << ", " << y);
    const double lb = (x + 0.5 - 1) / 60, lc = (y + 0.5 - 1) / 60, la = 1 - lb - lc;
    auto want = [&](std::uint8_t p, std::uint8_t q, std::uint8_t r) {
      return la * p + lb * q + lc * r;
    };
    const std::uint32_t got = canvas.At(x, y);
    EXPECT_NEAR(got >> 16 & 255, want(ca.r, cb.r, cc.r), 1);
    EXPECT_NEAR(got >> 8 & 255, want(ca.g, cb.g, cc.g), 1);
    EXPECT_NEAR(got & 255, want(ca.b, cb.b, cc.b), 1);
    EXPECT_NEAR(got >> 24, want(ca.a, cb.a, cc.a), 1);
  }
}

// A disc's pixels are its centre's colour mixed into its rim's by their centres' distance out,
// every channel alike; a pixel whose centre lies past the rim is not touched. Added, the shading
// lands on what is there at its own opacity, held to 255.
TEST(SoftCanvas, DiscsShadeFromTheCentreToTheRimAlongEveryRadius) {
  const SoftTint centre{255, 40, 0, 255}, rim{0, 200, 100, 55};
  const float cx = 20.3f, cy = 18.6f, r = 10.5f;
  auto shade = [&](int x, int y, std::uint8_t p, std::uint8_t q) {
    const double t = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
    return (1 - t) * p + t * q;
  };
  SoftCanvas canvas;
  canvas.Resize(40, 40);
  canvas.Clear(0, 0, 0);
  canvas.Disc(cx, cy, r, centre, rim, SoftMode::Copy);
  int inside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      SCOPED_TRACE(::testing::Message() << "at " << x << ", " << y);
      const std::uint32_t got = canvas.At(x, y);
      const double out = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (out > r + 1e-4) {
        ASSERT_EQ(got, 0xff000000u);
      }
      if (out >= r - 1e-4) continue;
      ++inside;
      ASSERT_NEAR(got >> 16 & 255, shade(x, y, centre.r, rim.r), 1);
      ASSERT_NEAR(got >> 8 & 255, shade(x, y, centre.g, rim.g), 1);
      ASSERT_NEAR(got & 255, shade(x, y, centre.b, rim.b), 1);
      ASSERT_NEAR(got >> 24, shade(x, y, centre.a, rim.a), 1);
    }
  EXPECT_NEAR(inside, 3.14159 * r * r, 2 * 3.14159 * r) << "the disc's area, give or take its rim";

  canvas.Clear(100, 100, 250);
  canvas.Disc(cx, cy, r, centre, rim, SoftMode::Add);
  const std::uint32_t middle = canvas.At(20, 18);
  EXPECT_EQ(middle >> 16 & 255, 255u) << "held to 255";
  EXPECT_NEAR(middle >> 8 & 255, 100 + shade(20, 18, 40, 200) * shade(20, 18, 255, 55) / 255, 2)
      << "added at its own opacity";
  EXPECT_EQ(canvas.At(20, 35), 0xff6464fau) << "past the rim, untouched";
}

// Stretches of clear, solid and see-through pixels of random lengths, so that the short cuts for
// runs all clear or all solid are taken, and missed, at every offset within a step.
SoftImage Patches(int w, int h, std::mt19937& rng) {
  SoftImage image{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
  std::size_t i = 0;
  while (i < image.px.size()) {
    const unsigned kind = rng() % 3;
    for (unsigned left = 1 + rng() % 12; left > 0 && i < image.px.size(); --left, ++i) {
      const std::uint32_t p = rng();
      image.px[i] = kind == 0 ? p & 0x00ffffffu : kind == 1 ? p | 0xff000000u : p;
    }
  }
  return image;
}

// Every way the canvas draws, eight pixels at a time and four, onto the same random canvas: the
// two must agree pixel for pixel, for rows of every length (ending part way through a step of
// eight or of four), under clips, in every mode and modulation.
TEST(SoftCanvas, EightPixelsAtATimeDrawsExactlyAsFour) {
  if (!Width(true).On()) GTEST_SKIP() << "the processor has no 256-bit integer units";
  std::mt19937 rng(11);
  const SoftImage noise = Noise(37, 23, rng), patches = Patches(41, 19, rng);
  using Draw = void (*)(SoftCanvas&, const SoftImage&, SoftTint, SoftMode);
  struct Case {
    const char* what;
    Draw draw;
  } cases[] = {
      {"own size, 37 wide",
       [](SoftCanvas& c, const SoftImage& im, SoftTint t, SoftMode m) {
         c.Copy(im, {0, 0, im.w, im.h}, {1, 2, im.w, im.h}, false, false, t, m);
       }},
      {"own size, every width 1 to 20",
       [](SoftCanvas& c, const SoftImage& im, SoftTint t, SoftMode m) {
         for (int w = 1; w <= 20; ++w)
           c.Copy(im, {w % 5, w % 3, w, 1}, {w, 2 * w, w, 1}, false, false, t, m);
       }},
      {"cut by the canvas's left and right edges",
       [](SoftCanvas& c, const SoftImage& im, SoftTint t, SoftMode m) {
         c.Copy(im, {0, 0, im.w, im.h}, {-5, 3, im.w, im.h}, false, true, t, m);
         c.Copy(im, {2, 1, 30, 9}, {c.Width() - 13, 20, 30, 9}, false, false, t, m);
       }},
      {"stretched",
       [](SoftCanvas& c, const SoftImage& im, SoftTint t, SoftMode m) {
         c.Copy(im, {3, 2, 11, 7}, {4, 5, 45, 29}, false, false, t, m);
       }},
      {"shrunk and mirrored",
       [](SoftCanvas& c, const SoftImage& im, SoftTint t, SoftMode m) {
         c.Copy(im, {0, 0, im.w, im.h}, {9, 1, 19, 13}, true, true, t, m);
       }},
      {"mirrored at its own size, every width 1 to 20",
       [](SoftCanvas& c, const SoftImage& im, SoftTint t, SoftMode m) {
         for (int w = 1; w <= 20; ++w)
           c.Copy(im, {w % 4, w % 7, w, 1}, {3 + w, 2 * w + 1, w, 1}, true, false, t, m);
       }},
      {"turned",
       [](SoftCanvas& c, const SoftImage& im, SoftTint t, SoftMode m) {
         c.CopyTurned(im, {0, 0, im.w, im.h}, 10.3f, 8.6f, 36.0f, 21.5f, 33.0, 18.0f, 10.0f, false,
                      true, t, m);
         c.CopyTurned(im, {1, 1, 9, 9}, -4.0f, 20.0f, 14.0f, 14.0f, -71.0, 7.0f, 7.0f, true, false,
                      t, m);
       }},
      {"filled rectangles of every width 1 to 20, and outlined",
       [](SoftCanvas& c, const SoftImage&, SoftTint t, SoftMode m) {
         for (int w = 1; w <= 20; ++w) c.FillRect({w % 6, 2 * w, w, 2}, t, m);
         c.FillRect({-3, 40, 80, 5}, t, m);
         c.OutlineRect({2, 3, 50, 30}, t, m);
       }},
  };
  const SoftRect clips[] = {{0, 0, 61, 47}, {3, 1, 29, 40}, {7, 5, 1, 30}, {13, 0, 45, 9}};
  // Plain, see-through, coloured, both, and fully clear and fully solid colours for the fills.
  const SoftTint tints[] = {{},
                            {255, 255, 255, 97},
                            {200, 90, 255, 255},
                            {31, 250, 7, 140},
                            {90, 80, 70, 0},
                            {4, 5, 6, 255}};
  for (const Case& c : cases)
    for (const SoftImage* image : {&noise, &patches})
      for (SoftMode mode : {SoftMode::Copy, SoftMode::Blend, SoftMode::Add})
        for (SoftTint tint : tints)
          for (SoftRect clip : clips) {
            SCOPED_TRACE(::testing::Message()
                         << c.what << ", mode " << int(mode) << ", tint " << int(tint.r) << " "
                         << int(tint.g) << " " << int(tint.b) << " " << int(tint.a) << ", clip "
                         << clip.x << "," << clip.y << " " << clip.w << "x" << clip.h);
            std::vector<std::uint32_t> drawn[2];
            for (bool wide : {false, true}) {
              const Width width(wide);
              ASSERT_EQ(width.On(), wide);
              // A destination of every alpha, as a blend onto a see-through picture meets.
              std::mt19937 fill(17);
              SoftCanvas canvas;
              canvas.Resize(61, 47);
              for (int i = 0; i < 61 * 47; ++i) canvas.Pixels()[i] = fill();
              canvas.SetClip(clip);
              c.draw(canvas, *image, tint, mode);
              drawn[wide].assign(canvas.Pixels(), canvas.Pixels() + 61 * 47);
            }
            for (int i = 0; i < 61 * 47; ++i)
              ASSERT_EQ(drawn[1][i], drawn[0][i]) << "at " << i % 61 << ", " << i / 61;
          }
}

}  // namespace
}  // namespace nubo
