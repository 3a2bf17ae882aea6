/*
 * Checks that redrawing only parts of a frame gives the same pixels as drawing it whole. A seeded
 * maker fills draw lists with random drawings; one test redraws a list in clipped pieces, another
 * compares an old and a new list, redraws the damaged rectangles over the old picture and expects
 * the new one. Further tests check that the damage is no larger than needed and that its
 * rectangles cover the marked tiles exactly once. The canvas comparison is exact, with no
 * tolerance, and each seed is fixed and named on failure, so a failing case can be run again.
 */
#include "platform/DrawList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace nubo {
namespace {

// Small next to the drawings, which reach up to 60 pixels across, so that many of them overlap and
// some hang over an edge.
constexpr int kW = 96, kH = 80;

// An opaque picture has full alpha in each pixel, in keeping with its flag. Otherwise alpha is
// random, with some pixels forced solid and some forced clear, so that blending meets both
// extremes. The second test reads the value as the first left it, so a pixel just made solid can
// still be cleared.
std::shared_ptr<const SoftImage> Noise(int w, int h, std::mt19937& rng, bool opaque) {
  auto image = std::make_shared<SoftImage>();
  image->w = w;
  image->h = h;
  image->px.resize(static_cast<std::size_t>(w) * h);
  for (auto& p : image->px) {
    p = rng();
    if (opaque || p % 7 == 0) p |= 0xff000000u;
    if (!opaque && p % 5 == 0) p &= 0x00ffffffu;
  }
  image->opaque = opaque;
  return image;
}

// A drawing of any kind the canvas knows, anywhere on (or partly off) a small field.
struct Maker {
  // The one source of chance for pictures, drawings and edits. An added or reordered call shifts
  // everything drawn after it, so a seed then stands for another scene.
  std::mt19937 rng;
  std::vector<std::shared_ptr<const SoftImage>> pictures;

  // The pictures measure 5x4, 12x9, 19x14 and 26x19, and only the first is opaque.
  explicit Maker(unsigned seed) : rng(seed) {
    for (int i = 0; i < 4; ++i) pictures.push_back(Noise(5 + 7 * i, 4 + 5 * i, rng, i == 0));
  }
  // Both ends are included, so Int(0, 3) can pick any of the four pictures.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

  // The shape's vertices go in `vertices`, its indices in `indices`.
  DrawCommand Any(std::vector<SoftVertex>& vertices, std::vector<int>& indices) {
    DrawCommand c;
    // Emptied on each call, so a caller can reuse the same two vectors and a drawing that is no
    // shape leaves them empty.
    vertices.clear();
    indices.clear();
    c.mode = static_cast<SoftMode>(Int(0, 2));
    c.tint = Int(0, 1) ? SoftTint{}
                       : SoftTint{static_cast<std::uint8_t>(Int(0, 255)), 200, 90,
                                  static_cast<std::uint8_t>(Int(0, 255))};
    c.flipX = Int(0, 1) == 1;
    c.flipY = Int(0, 3) == 0;
    // Each drawing starts with a whole picture; the kinds that use none set it back to null below.
    c.image = pictures[static_cast<std::size_t>(Int(0, 3))];
    c.src = {0, 0, c.image->w, c.image->h};
    switch (Int(0, 5)) {
      case 0:
        c.kind = DrawCommand::Kind::Copy;
        c.dst = {Int(-20, kW), Int(-20, kH), Int(1, 50), Int(1, 40)};
        break;
      case 1:
        c.kind = DrawCommand::Kind::Turned;
        c.x = Real(-20, kW);
        c.y = Real(-20, kH);
        c.w = Real(3, 50);
        c.h = Real(3, 40);
        // Drawn from the width and height just chosen, so those two must be set first.
        c.cx = Real(0, c.w);
        c.cy = Real(0, c.h);
        // More than a full turn either way, so angles outside 0 to 360 are covered too.
        c.angle = Real(-400, 400);
        break;
      case 2:
      case 3:
        c.kind = Int(0, 1) ? DrawCommand::Kind::Fill : DrawCommand::Kind::Outline;
        c.image = nullptr;
        c.dst = {Int(-20, kW), Int(-20, kH), Int(1, 60), Int(1, 50)};
        break;
      case 4:
        c.kind = DrawCommand::Kind::Disc;
        c.image = nullptr;
        c.x = Real(-10, kW + 10);
        c.y = Real(-10, kH + 10);
        c.w = Real(0.5f, 25);
        c.rim = {static_cast<std::uint8_t>(Int(0, 255)), 30, 0,
                 static_cast<std::uint8_t>(Int(0, 255))};
        break;
      default: {
        c.kind = DrawCommand::Kind::Shape;
        // Half of the shapes have no picture, so both plain and textured triangles are drawn.
        if (Int(0, 1)) c.image = nullptr;
        // The last two numbers of each vertex stay within 5 by 4, the size of the smallest
        // picture, so they fit whichever picture was picked.
        const int n = Int(3, 9);
        for (int i = 0; i < n; ++i)
          vertices.push_back({Real(-10, kW + 10), Real(-10, kH + 10),
                              SoftTint{static_cast<std::uint8_t>(Int(0, 255)), 128, 255,
                                       static_cast<std::uint8_t>(Int(0, 255))},
                              Real(0, 5), Real(0, 4)});
        // Joins the vertices as a strip: n = 5 gives (0,1,2), (1,2,3) and (2,3,4). That is n - 2
        // triangles, and no index reaches n.
        for (int i = 0; i + 2 < n; ++i) indices.insert(indices.end(), {i, i + 1, i + 2});
        break;
      }
    }
    return c;
  }

  void Fill(DrawList& list, int n) {
    std::vector<SoftVertex> v;
    std::vector<int> idx;
    for (int i = 0; i < n; ++i) {
      // The next round overwrites both vectors, so the list cannot count on them after Add
      // returns.
      DrawCommand c = Any(v, idx);
      list.Add(c, kW, kH, "maker", v, idx);
    }
  }
};

// Random pixels instead of a blank canvas, so that a pixel the redraw misses shows up as a
// difference. Rows are stepped by the stride, which need not equal the width.
SoftCanvas Garbage(std::mt19937& rng) {
  SoftCanvas canvas;
  canvas.Resize(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) canvas.Pixels()[y * canvas.Stride() + x] = rng();
  return canvas;
}

// The first pixel where two canvases differ, or "".
std::string Differs(const SoftCanvas& a, const SoftCanvas& b) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (a.At(x, y) != b.At(x, y)) {
        // Forty characters hold two ints of any value with the brackets and the comma.
        char at[40];
        std::snprintf(at, sizeof at, "(%d, %d)", x, y);
        return at;
      }
  return "";
}

// Drawn in parts of any size, each under its own clip, a frame is pixel for pixel the frame drawn
// whole: a turned copy and a triangle step along their rows from the left whatever the clip, and
// a disc shades each pixel from its own distance.
TEST(DrawList, AFrameDrawnInClippedPartsIsTheFrameDrawnWhole) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Maker maker(seed);
    DrawList list;
    list.Clear(0xff203040u);
    maker.Fill(list, 30);
    SoftCanvas whole;
    whole.Resize(kW, kH);
    list.RedrawAll(whole);
    SoftCanvas parts = Garbage(maker.rng);
    // Widths run from 1 to 19 and heights from 1 to 17, with periods 7 and 5, so the twelve seeds
    // give twelve different sizes. Seed 2 makes parts 7 wide; the last starts at 91 and reaches
    // past 96, so Redraw must also cope with a rectangle that leaves the canvas.
    const int pw = 1 + static_cast<int>(seed % 7) * 3, ph = 1 + static_cast<int>(seed % 5) * 4;
    for (int y = 0; y < kH; y += ph)
      for (int x = 0; x < kW; x += pw) list.Redraw({x, y, pw, ph}, parts);
    EXPECT_EQ(Differs(whole, parts), "");
  }
}

// The heart of it: whatever changes between two frames (drawings moved, gone, come, swapped,
// retinted, a picture swapped for another at the same place), the last frame's picture with only
// the damaged parts drawn again is the new frame drawn whole.
TEST(DrawList, RedrawingOnlyTheDamageGivesTheNewFrameWhateverChanged) {
  // The six single changes must keep the values 0 to 5, because Mixed picks among them by number;
  // Mixed itself stays last.
  enum Change { Move, Remove, Insert, Swap, Retint, NewPicture, Mixed };
  for (Change change : {Move, Remove, Insert, Swap, Retint, NewPicture, Mixed}) {
    for (unsigned seed = 1; seed <= 25; ++seed) {
      SCOPED_TRACE("change " + std::to_string(change) + ", seed " + std::to_string(seed));
      // As change is below 7, no two rounds share a seed.
      Maker maker(seed * 7 + change);
      std::vector<DrawCommand> before;
      // Vertices and indices run parallel to the commands: entry i of all three belongs to one
      // drawing. Each edit below must therefore treat the three lists alike.
      std::vector<std::vector<SoftVertex>> vs;
      std::vector<std::vector<int>> is;
      for (int i = 0; i < 24; ++i) {
        vs.emplace_back();
        is.emplace_back();
        before.push_back(maker.Any(vs.back(), is.back()));
      }
      std::vector<DrawCommand> after = before;
      std::vector<std::vector<SoftVertex>> vs2 = vs;
      std::vector<std::vector<int>> is2 = is;
      const int edits = change == Mixed ? 6 : 1 + static_cast<int>(seed % 3);
      for (int e = 0; e < edits; ++e) {
        const Change what = change == Mixed ? static_cast<Change>(maker.Int(0, 5)) : change;
        // Stops one short of the last drawing so that Swap can use at + 1. The size is read anew
        // for each edit; even six removals leave 18 of the 24.
        const auto at = static_cast<std::size_t>(maker.Int(0, static_cast<int>(after.size()) - 2));
        switch (what) {
          case Move:
            // Shifts all three kinds of position, since which of them counts depends on the kind
            // of drawing: the whole-pixel box, the fractional point or the vertices.
            after[at].dst.x += maker.Int(-5, 5);
            after[at].x += maker.Real(-3, 3);
            for (SoftVertex& v : vs2[at]) v.y += 2;
            break;
          case Remove:
            after.erase(after.begin() + static_cast<std::ptrdiff_t>(at));
            vs2.erase(vs2.begin() + static_cast<std::ptrdiff_t>(at));
            is2.erase(is2.begin() + static_cast<std::ptrdiff_t>(at));
            break;
          case Insert: {
            std::vector<SoftVertex> v;
            std::vector<int> idx;
            // Any fills v and idx in this statement, so the two inserts that copy them must come
            // after it.
            after.insert(after.begin() + static_cast<std::ptrdiff_t>(at), maker.Any(v, idx));
            vs2.insert(vs2.begin() + static_cast<std::ptrdiff_t>(at), v);
            is2.insert(is2.begin() + static_cast<std::ptrdiff_t>(at), idx);
            break;
          }
          case Swap:
            std::swap(after[at], after[at + 1]);
            std::swap(vs2[at], vs2[at + 1]);
            std::swap(is2[at], is2[at + 1]);
            break;
          case Retint:
            // XOR with a fixed mask cannot give back the same value, so each such edit really
            // changes the tint.
            after[at].tint.a = static_cast<std::uint8_t>(after[at].tint.a ^ 0x40);
            after[at].tint.g = static_cast<std::uint8_t>(after[at].tint.g ^ 0x11);
            break;
          case NewPicture:
            // The same size and place: only the picture's own number tells them apart.
            if (after[at].image)
              after[at].image =
                  Noise(after[at].image->w, after[at].image->h, maker.rng, after[at].image->opaque);
            break;
          case Mixed:
            break;
        }
      }
      // Both frames share a clear colour; a different one would damage the whole canvas and hide a
      // drawing that Compare missed.
      DrawList was, now;
      was.Clear(0xff000000u);
      now.Clear(0xff000000u);
      for (std::size_t i = 0; i < before.size(); ++i) was.Add(before[i], kW, kH, "", vs[i], is[i]);
      for (std::size_t i = 0; i < after.size(); ++i) now.Add(after[i], kW, kH, "", vs2[i], is2[i]);

      SoftCanvas shown, fresh;
      shown.Resize(kW, kH);
      fresh.Resize(kW, kH);
      was.RedrawAll(shown);
      now.RedrawAll(fresh);
      Damage damage;
      damage.Reset(kW, kH);
      Compare(was, now, damage);
      // The canvas still shows the old frame, so a changed pixel outside these rectangles keeps
      // its old colour and fails the check below.
      for (const SoftRect& r : damage.Rects()) now.Redraw(r, shown);
      EXPECT_EQ(Differs(shown, fresh), "");
    }
  }
}

TEST(DrawList, OnlyWhatChangedIsDamaged) {
  Maker maker(3);
  const auto picture = maker.pictures[0];
  auto copy = [&](int x, int y) {
    DrawCommand c;
    c.image = picture;
    c.src = {0, 0, picture->w, picture->h};
    c.dst = {x, y, picture->w, picture->h};
    return c;
  };
  auto frame = [&](std::initializer_list<DrawCommand> cs, std::uint32_t clear = 0xff000000u) {
    DrawList list;
    list.Clear(clear);
    for (const DrawCommand& c : cs) list.Add(c, kW, kH, "");
    return list;
  };
  // Gives the number of damaged pixels, or -1 when the whole canvas is marked, so that case cannot
  // be mistaken for a count.
  auto damaged = [&](const DrawList& a, const DrawList& b) {
    Damage d;
    d.Reset(kW, kH);
    Compare(a, b, d);
    return d.All() ? -1 : d.Pixels();
  };
  const DrawList still = frame({copy(0, 0), copy(40, 40), copy(70, 10)});
  EXPECT_EQ(damaged(still, still), 0) << "a frame like the last draws nothing";
  // One picture moves within a tile: that tile alone.
  EXPECT_EQ(damaged(still, frame({copy(0, 0), copy(41, 40), copy(70, 10)})),
            Damage::kTile * Damage::kTile);
  // One appears, one goes: their tiles alone, whatever moved along the list.
  EXPECT_EQ(damaged(still, frame({copy(0, 0), copy(80, 64), copy(40, 40), copy(70, 10)})),
            Damage::kTile * Damage::kTile);
  // With the first drawing gone the other two move up one place in the list, yet they look the
  // same and must not be damaged.
  EXPECT_EQ(damaged(still, frame({copy(40, 40), copy(70, 10)})), Damage::kTile * Damage::kTile);
  EXPECT_EQ(damaged(still, frame({copy(0, 0), copy(40, 40), copy(70, 10)}, 0xff102030u)), -1)
      << "a new clear colour changes every pixel";
}

// The rectangles made of the tiles cover each marked tile once and nothing else.
TEST(Damage, ItsRectanglesCoverTheMarkedTilesExactly) {
  std::mt19937 rng(11);
  for (int round = 0; round < 40; ++round) {
    // Widths run from 17 to 216 and heights from 9 to 158, so tiles cut off by the right and
    // bottom edges are covered as well.
    const int w = 17 + static_cast<int>(rng() % 200), h = 9 + static_cast<int>(rng() % 150);
    Damage d;
    d.Reset(w, h);
    std::vector<int> want(static_cast<std::size_t>(w) * h, 0);
    for (int i = 0; i < 1 + round % 9; ++i) {
      // Positions start up to 10 pixels outside and sizes can be 0, so some rectangles are empty
      // or miss the canvas altogether; those must mark nothing.
      const SoftRect r{static_cast<int>(rng() % (w + 20)) - 10,
                       static_cast<int>(rng() % (h + 20)) - 10, static_cast<int>(rng() % 40),
                       static_cast<int>(rng() % 40)};
      d.Add(r);
      for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, h); ++y)
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, w); ++x) {
          // Dividing and multiplying back rounds down to the tile's first pixel. The loops below
          // then mark that whole tile, cut at the canvas edge: the slow, plain way to the expected
          // answer.
          const int tx = x / Damage::kTile * Damage::kTile, ty = y / Damage::kTile * Damage::kTile;
          for (int yy = ty; yy < std::min(ty + Damage::kTile, h); ++yy)
            for (int xx = tx; xx < std::min(tx + Damage::kTile, w); ++xx)
              want[static_cast<std::size_t>(yy) * w + xx] = 1;
        }
    }
    // Counts visits instead of setting a flag, so two overlapping rectangles give a 2 where 1 is
    // wanted and fail just as a gap does.
    std::vector<int> got(want.size(), 0);
    for (const SoftRect& r : d.Rects())
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) ++got[static_cast<std::size_t>(y) * w + x];
    ASSERT_EQ(got, want) << "round " << round;
  }
}

}  // namespace
}  // namespace nubo
