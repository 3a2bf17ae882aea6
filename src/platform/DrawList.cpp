/*
 * Records a frame's drawings with a pixel box and a hash each, then works out which 16-pixel tiles
 * differ between two such records. DrawList::Add computes the box and key, and Compare walks two
 * lists, matching drawings by them and adding the boxes of unmatched ones to a Damage. Damage
 * turns its marked tiles into rectangles, which Redraw can repaint one at a time by clearing them
 * and replaying the drawings that touch them in list order. A Damage needs Reset with the field's
 * size first, since rectangles are clipped to that size and ignored while it is 0 x 0.
 */
#include "platform/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace nubo {
namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull;
  h *= 0xbf58476d1ce4e5b9ull;
  return h ^ (h >> 31);
}
std::uint64_t Bits(float f) {
  // Hashes the bit pattern, not the value: 0.0f and -0.0f give different keys, which at worst
  // repaints something unchanged.
  return std::bit_cast<std::uint32_t>(f);
}
std::uint64_t Bits(double d) {
  return std::bit_cast<std::uint64_t>(d);
}
std::uint64_t Bits(SoftRect r) {
  // Going through uint32 first stops a negative coordinate from sign-extending: y = -1 fills the
  // low 32 bits and leaves x's half alone.
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.x)) << 32 ^
         static_cast<std::uint32_t>(r.y) ^
         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.w)) << 16) ^
         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.h)) << 48);
}
std::uint64_t Bits(SoftTint t) {
  // The result fits in 32 bits, which lets KeyOf pack two of them into one word.
  return static_cast<std::uint64_t>(t.r) | static_cast<std::uint64_t>(t.g) << 8 |
         static_cast<std::uint64_t>(t.b) << 16 | static_cast<std::uint64_t>(t.a) << 24;
}

SoftRect Intersect(SoftRect a, SoftRect b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles are half-open, so ones that merely share an edge give an empty result: {0,0,10,10}
  // and {10,0,5,5} have x0 = x1 = 10. A negative width or height ends up empty too.
  return x0 < x1 && y0 < y1 ? SoftRect{x0, y0, x1 - x0, y1 - y0} : SoftRect{};
}

bool Touches(SoftRect a, SoftRect b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Bounds in real numbers, widened by a pixel all round so that rounding in the drawing's own
// arithmetic never reaches past them; nothing when they are not numbers, the whole field when
// they are beyond any screen.
SoftRect Widened(double x0, double y0, double x1, double y1, int w, int h) {
  // Also catches the 1e300/-1e300 starting bounds, left untouched when a shape has no finite
  // vertex.
  if (!(x0 <= x1 && y0 <= y1)) return {};
  constexpr double kFar = 1 << 24;
  // The limit also keeps the casts to int below within range.
  if (!(std::abs(x0) < kFar && std::abs(x1) < kFar && std::abs(y0) < kFar && std::abs(y1) < kFar))
    return {0, 0, w, h};
  // For x from 2.3 to 5.6, l is 1 and r is 7, a width of 6.
  const int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
  const int r = static_cast<int>(std::ceil(x1)) + 1, b = static_cast<int>(std::ceil(y1)) + 1;
  return Intersect({l, t, r - l, b - t}, {0, 0, w, h});
}

SoftRect BoxOf(const DrawCommand& c, std::span<const SoftVertex> vertices, int w, int h) {
  using Kind = DrawCommand::Kind;
  const SoftRect field{0, 0, w, h};
  const bool picture = c.kind == Kind::Copy || c.kind == Kind::Turned;
  // Draw dereferences the image of these two kinds without a test; the empty box makes Add drop
  // the command before it gets that far.
  if (picture && (!c.image || c.image->px.empty() || c.src.w <= 0 || c.src.h <= 0)) return {};
  switch (c.kind) {
    case Kind::Copy:
      return c.dst.w > 0 && c.dst.h > 0 ? Intersect(c.dst, field) : SoftRect{};
    case Kind::Fill:
    case Kind::Outline:
      return Intersect(c.dst, field);
    case Kind::Turned: {
      // One NaN or infinity among the seven values makes the whole sum non-finite, so a single
      // test covers them.
      if (!(c.w > 0) || !(c.h > 0) || !std::isfinite(c.x + c.y + c.w + c.h + c.cx + c.cy + c.angle))
        return {};
      const double r = c.angle * 3.14159265358979323846 / 180;
      const double cs = std::cos(r), sn = std::sin(r);
      const double px = static_cast<double>(c.x) + c.cx, py = static_cast<double>(c.y) + c.cy;
      double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
      for (const auto& [dx, dy] : {std::pair<double, double>{-c.cx, -c.cy},
                                   {c.w - c.cx, -c.cy},
                                   {c.w - c.cx, c.h - c.cy},
                                   {-c.cx, c.h - c.cy}}) {
        // With y pointing down, this turns counterclockwise: at 90 degrees a corner 10 to the
        // right of the centre lands 10 above it.
        const double qx = px + dx * cs + dy * sn, qy = py - dx * sn + dy * cs;
        x0 = std::min(x0, qx);
        x1 = std::max(x1, qx);
        y0 = std::min(y0, qy);
        y1 = std::max(y1, qy);
      }
      return Widened(x0, y0, x1, y1, w, h);
    }
    case Kind::Disc:
      if (!(c.w > 0) || !std::isfinite(c.x + c.y + c.w)) return {};
      return Widened(static_cast<double>(c.x) - c.w, static_cast<double>(c.y) - c.w,
                     static_cast<double>(c.x) + c.w, static_cast<double>(c.y) + c.w, w, h);
    case Kind::Shape: {
      // Unlike a copy, a shape may have no image at all; Draw then passes a null pointer on.
      if (c.image && c.image->px.empty()) return {};
      // A vertex that is not a finite number only spoils its own triangles, which draw nothing.
      double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
      for (const SoftVertex& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
        x0 = std::min(x0, static_cast<double>(v.x));
        x1 = std::max(x1, static_cast<double>(v.x));
        y0 = std::min(y0, static_cast<double>(v.y));
        y1 = std::max(y1, static_cast<double>(v.y));
      }
      return Widened(x0, y0, x1, y1, w, h);
    }
  }
  return {};
}

// Hashes what Draw hands to the canvas. The image enters by its serial, not its pixels, so changed
// pixels under the same serial would count as the same look. The owner and the vertex and index
// offsets stay out, so a shape stored at another place in the next frame's arrays still matches.
std::uint64_t KeyOf(const DrawCommand& c, std::span<const SoftVertex> vertices,
                    std::span<const int> indices) {
  std::uint64_t k = Mix(static_cast<std::uint64_t>(c.kind), static_cast<std::uint64_t>(c.mode));
  k = Mix(k, (c.flipX ? 1u : 0u) | (c.flipY ? 2u : 0u));
  k = Mix(k, c.image ? c.image->serial : 0);
  k = Mix(k, Bits(c.src));
  k = Mix(k, Bits(c.dst));
  k = Mix(k, Bits(c.tint) << 32 | Bits(c.rim));
  // Draw reads these fields for these two kinds alone, so stray values in the others must not
  // alter their keys.
  if (c.kind == DrawCommand::Kind::Turned || c.kind == DrawCommand::Kind::Disc)
    for (std::uint64_t v :
         {Bits(c.x), Bits(c.y), Bits(c.w), Bits(c.h), Bits(c.cx), Bits(c.cy), Bits(c.angle)})
      k = Mix(k, v);
  for (const SoftVertex& v : vertices) {
    k = Mix(k, Bits(v.x) << 32 | Bits(v.y));
    k = Mix(k, Bits(v.u) << 32 | Bits(v.v));
    k = Mix(k, Bits(v.colour));
  }
  for (int i : indices) k = Mix(k, static_cast<std::uint32_t>(i));
  return Mix(k, vertices.size() << 32 | indices.size());
}

// The box is compared beside the key because it also depends on the field's size, which the key
// leaves out.
bool SameLook(const DrawCommand& a, const DrawCommand& b) {
  return a.key == b.key && a.kind == b.kind && a.box.x == b.box.x && a.box.y == b.box.y &&
         a.box.w == b.box.w && a.box.h == b.box.h;
}

}  // namespace

void DrawList::Clear(std::uint32_t clearColour) {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  clear_ = clearColour;
}

// The returned pointer points into commands_, so a later Add or a Clear may invalidate it. The
// owner string is kept by pointer and must outlive the command.
const DrawCommand* DrawList::Add(DrawCommand c, int w, int h, const char* owner,
                                 std::span<const SoftVertex> vertices,
                                 std::span<const int> indices) {
  c.box = BoxOf(c, vertices, w, h);
  if (c.box.w <= 0 || c.box.h <= 0) return nullptr;
  c.key = KeyOf(c, vertices, indices);
  c.owner = owner ? owner : "";
  // Offsets are taken before the arrays grow: with 4 vertices stored, a triangle gets vertexFrom 4
  // and vertexCount 3. Its indices stay relative to its own first vertex, as Draw passes just that
  // slice.
  c.vertexFrom = static_cast<std::uint32_t>(vertices_.size());
  c.vertexCount = static_cast<std::uint32_t>(vertices.size());
  c.indexFrom = static_cast<std::uint32_t>(indices_.size());
  c.indexCount = static_cast<std::uint32_t>(indices.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  commands_.push_back(std::move(c));
  return &commands_.back();
}

// The command must come from this list, because a shape's offsets refer to this list's arrays.
void DrawList::Draw(const DrawCommand& c, SoftCanvas& canvas) const {
  using Kind = DrawCommand::Kind;
  switch (c.kind) {
    case Kind::Copy:
      canvas.Copy(*c.image, c.src, c.dst, c.flipX, c.flipY, c.tint, c.mode);
      break;
    case Kind::Turned:
      canvas.CopyTurned(*c.image, c.src, c.x, c.y, c.w, c.h, c.angle, c.cx, c.cy, c.flipX, c.flipY,
                        c.tint, c.mode);
      break;
    case Kind::Fill:
      canvas.FillRect(c.dst, c.tint, c.mode);
      break;
    case Kind::Outline:
      canvas.OutlineRect(c.dst, c.tint, c.mode);
      break;
    case Kind::Disc:
      canvas.Disc(c.x, c.y, c.w, c.tint, c.rim, c.mode);
      break;
    case Kind::Shape:
      canvas.Triangles(c.image.get(),
                       std::span<const SoftVertex>(vertices_).subspan(c.vertexFrom, c.vertexCount),
                       std::span<const int>(indices_).subspan(c.indexFrom, c.indexCount), c.mode);
      break;
  }
}

// Leaves the canvas without a clip, whatever clip was set before the call.
void DrawList::Redraw(SoftRect r, SoftCanvas& canvas) const {
  canvas.SetClip(r);
  // The colour is 0xAARRGGBB and its alpha is replaced by 255: 0xff204060 clears to 0x20, 0x40,
  // 0x60.
  const SoftTint clear{static_cast<std::uint8_t>(clear_ >> 16),
                       static_cast<std::uint8_t>(clear_ >> 8), static_cast<std::uint8_t>(clear_),
                       255};
  canvas.FillRect(r, clear, SoftMode::Copy);
  for (const DrawCommand& c : commands_)
    if (Touches(c.box, r)) Draw(c, canvas);
  canvas.ClearClip();
}

void DrawList::RedrawAll(SoftCanvas& canvas) const {
  canvas.ClearClip();
  canvas.Clear(static_cast<std::uint8_t>(clear_ >> 16), static_cast<std::uint8_t>(clear_ >> 8),
               static_cast<std::uint8_t>(clear_));
  for (const DrawCommand& c : commands_) Draw(c, canvas);
}

const DrawCommand* DrawList::TopAt(int x, int y) const {
  // Searched from the back, since later drawings go over earlier ones. The test is on boxes, so a
  // transparent part of a picture counts as a hit.
  for (auto it = commands_.rbegin(); it != commands_.rend(); ++it)
    if (Touches(it->box, {x, y, 1, 1})) return &*it;
  return nullptr;
}

void Damage::Reset(int w, int h) {
  w_ = std::max(w, 0);
  h_ = std::max(h, 0);
  // Rounded up so a partial tile at the edge counts: a width of 100 gives 7 columns, the last 4
  // pixels wide.
  cols_ = (w_ + kTile - 1) / kTile;
  rows_ = (h_ + kTile - 1) / kTile;
  tiles_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), 0);
  marked_ = 0;
  all_ = false;
  made_ = false;
}

void Damage::Add(SoftRect r) {
  if (all_) return;
  // Clipping first keeps the tile indices below inside tiles_.
  r = Intersect(r, {0, 0, w_, h_});
  if (r.w <= 0 || r.h <= 0) return;
  // The last pixel is inclusive: x = 10 with w = 6 ends at pixel 15 and stays in tile 0, while w =
  // 7 reaches tile 1.
  const int tx0 = r.x / kTile, tx1 = (r.x + r.w - 1) / kTile;
  const int ty0 = r.y / kTile, ty1 = (r.y + r.h - 1) / kTile;
  for (int ty = ty0; ty <= ty1; ++ty) {
    std::uint8_t* row = &tiles_[static_cast<std::size_t>(ty) * static_cast<std::size_t>(cols_)];
    for (int tx = tx0; tx <= tx1; ++tx) {
      // Counts a tile just the first time it is marked, so marked_ stays the number of set tiles
      // that None and AllPast rely on.
      marked_ += row[tx] == 0;
      row[tx] = 1;
    }
  }
  made_ = false;
}

void Damage::AddAll() {
  all_ = true;
  made_ = false;
}

void Damage::Add(const Damage& other) {
  // Tiles of fields of different sizes do not correspond, so any damage there becomes damage
  // everywhere here.
  if (other.all_ || other.w_ != w_ || other.h_ != h_) {
    if (!other.None()) AddAll();
    return;
  }
  for (std::size_t i = 0; i < tiles_.size(); ++i)
    if (other.tiles_[i] && !tiles_[i]) {
      tiles_[i] = 1;
      ++marked_;
    }
  made_ = false;
}

void Damage::AllPast(double share) {
  // Strictly more than the share: with 0.5 of 100 tiles, 50 stay as parts and 51 become the whole
  // field.
  if (static_cast<double>(marked_) > share * static_cast<double>(tiles_.size())) AddAll();
}

// The result is cached until a change resets made_; the returned reference is to a vector that the
// next rebuild overwrites.
const std::vector<SoftRect>& Damage::Rects() {
  if (made_) return rects_;
  made_ = true;
  rects_.clear();
  if (all_) {
    if (w_ > 0 && h_ > 0) rects_.push_back({0, 0, w_, h_});
    return rects_;
  }
  // Rectangles still growing downwards, in tiles: x0, x1 (past the end), y0.
  struct Open {
    int x0, x1, y0;
  };
  std::vector<Open> open, next;
  auto close = [&](const Open& o, int y1) {
    rects_.push_back(Intersect(
        {o.x0 * kTile, o.y0 * kTile, (o.x1 - o.x0) * kTile, (y1 - o.y0) * kTile}, {0, 0, w_, h_}));
  };
  // One pass beyond the last row, with no tiles in it, closes whatever is still open.
  for (int ty = 0; ty <= rows_; ++ty) {
    next.clear();
    const std::uint8_t* row =
        ty < rows_ ? &tiles_[static_cast<std::size_t>(ty) * static_cast<std::size_t>(cols_)]
                   : nullptr;
    for (int tx = 0; row && tx < cols_;) {
      if (!row[tx]) {
        ++tx;
        continue;
      }
      const int x0 = tx;
      while (tx < cols_ && row[tx]) ++tx;
      // Only a run with the same two ends carries on. If rows 0 and 1 mark tiles 2 to 4 and row 2
      // marks 2 to 3, the first closes as {32, 0, 48, 32} and a new one opens at row 2.
      auto same = std::find_if(open.begin(), open.end(),
                               [&](const Open& o) { return o.x0 == x0 && o.x1 == tx; });
      if (same != open.end()) {
        next.push_back(*same);
        same->x1 = -1;  // carried on
      } else {
        next.push_back({x0, tx, ty});
      }
    }
    for (const Open& o : open)
      if (o.x1 >= 0) close(o, ty);
    open.swap(next);
  }
  return rects_;
}

long Damage::Pixels() {
  long n = 0;
  // The rectangles never overlap, so no pixel is counted twice.
  for (const SoftRect& r : Rects()) n += static_cast<long>(r.w) * r.h;
  return n;
}

// Adds to whatever the damage already holds; it does not reset it.
void Compare(const DrawList& was, const DrawList& now, Damage& damage) {
  if (was.ClearColour() != now.ClearColour()) {
    damage.AddAll();
    return;
  }
  const std::vector<DrawCommand>& a = was.Commands();
  const std::vector<DrawCommand>& b = now.Commands();
  // How far ahead a drawing is looked for when the two lists part: far enough for a handful of
  // drawings appearing or going at once, near enough that a frame where everything moves costs
  // little to find out.
  constexpr std::size_t kAhead = 32;
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size() && !damage.All()) {
    if (SameLook(a[i], b[j])) {
      ++i;
      ++j;
      continue;
    }
    std::size_t gone = 0, come = 0;  // 0: not found ahead
    for (std::size_t k = 1; k <= kAhead && i + k < a.size(); ++k)
      if (SameLook(a[i + k], b[j])) {
        gone = k;
        break;
      }
    // Looks only nearer than the match already found, so the shorter skip wins and a tie goes to
    // gone. From A B C to A X B C, B is found one ahead, and just X is damaged.
    for (std::size_t k = 1; k <= kAhead && j + k < b.size() && (gone == 0 || k < gone); ++k)
      if (SameLook(a[i], b[j + k])) {
        come = k;
        break;
      }
    if (come) {
      for (std::size_t k = 0; k < come; ++k) damage.Add(b[j + k].box);
      j += come;
    } else if (gone) {
      for (std::size_t k = 0; k < gone; ++k) damage.Add(a[i + k].box);
      i += gone;
    } else {
      // Taken as a replacement or a move: the old place must be uncovered and the new one painted.
      damage.Add(a[i++].box);
      damage.Add(b[j++].box);
    }
  }
  // What remains in either list has no partner. If the damage is already everything, these calls
  // return at once.
  for (; i < a.size(); ++i) damage.Add(a[i].box);
  for (; j < b.size(); ++j) damage.Add(b[j].box);
}

}  // namespace nubo
