#include "platform/FieldStretch.h"

#include <algorithm>
#include <cstring>

namespace nubo {
namespace {

// Positions are 16.16 fixed point, as SDL's are; weights 7 bits.
constexpr int kOne = 1 << 16;
constexpr int kWeightShift = 9;
constexpr int kWeightOne = 128;

// A pixel's four bytes in four 16-bit lanes, so that a weighted sum of two pixels' channels
// (at most 255 x 128) is one multiply and add for all four: blue, red, green, alpha from the
// lowest lane.
std::uint64_t Spread(std::uint32_t p) {
  return (p & 0x00ff00ffu) | (static_cast<std::uint64_t>(p & 0xff00ff00u) << 24);
}

// Two vertically mixed pixels mixed across, weight 128ths of the right one, each channel cut to
// its whole part as SDL's stretch cuts it: the sums need 22 bits, so the lanes go two at a time
// into 32 bits each.
std::uint32_t Across(std::uint64_t left, std::uint64_t right, std::uint64_t weight) {
  constexpr std::uint64_t kLanes = 0x0000ffff0000ffffu, kBytes = 0x000000ff000000ffu;
  const std::uint64_t keep = kWeightOne - weight;
  const std::uint64_t even = ((left & kLanes) * keep + (right & kLanes) * weight) >> 14 & kBytes;
  const std::uint64_t odd =
      (((left >> 16) & kLanes) * keep + ((right >> 16) & kLanes) * weight) >> 14 & kBytes;
  const std::uint64_t v = even | odd << 16;
  return static_cast<std::uint32_t>((v & 0x00ff00ffu) | ((v >> 24) & 0xff00ff00u));
}

}  // namespace

std::vector<FieldStretch::Tap> FieldStretch::Taps(int field, int box, bool smooth) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(box, 0)));
  if (field <= 0 || box <= 0) return taps;
  const std::uint32_t step =
      (static_cast<std::uint32_t>(field) << 16) / static_cast<std::uint32_t>(box);
  if (!smooth) {
    // The centre of each box pixel, where SDL's nearest stretch starts it: half a step in.
    std::uint32_t at = step / 2;
    for (Tap& t : taps) {
      t.first = t.second = std::min(static_cast<int>(at >> 16), field - 1);
      at += step;
    }
    return taps;
  }
  // The first box pixel's centre in the field, rounded as SDL rounds it, then each one a step
  // on; a centre before the first field pixel's or past the last one's reads that pixel alone.
  const int first = static_cast<int>((static_cast<std::int64_t>(step) * (kOne / 2) + 0x8000) >> 16);
  std::int64_t at = first - kOne / 2;
  for (Tap& t : taps) {
    const int index = static_cast<int>(at >> 16);
    if (at < 0) {
      t = {0, 0, 0};
    } else if (index > field - 2) {
      t = {field - 1, field - 1, 0};
    } else {
      t = {index, index + 1, static_cast<int>(at >> kWeightShift) & (kWeightOne - 1)};
    }
    at += step;
  }
  return taps;
}

void FieldStretch::Fit(int fieldW, int fieldH, int boxW, int boxH, bool smooth) {
  if (fieldW == fieldW_ && fieldH == fieldH_ && boxW == boxW_ && boxH == boxH_ && smooth == smooth_)
    return;
  fieldW_ = fieldW;
  fieldH_ = fieldH;
  boxW_ = boxW;
  boxH_ = boxH;
  smooth_ = smooth;
  columns_ = Taps(fieldW, boxW, smooth);
  rows_ = Taps(fieldH, boxH, smooth);
  mixed_.assign(static_cast<std::size_t>(std::max(fieldW, 0)), 0);
}

void FieldStretch::Span(const std::vector<Tap>& taps, int from, int to, int& boxFrom, int& boxTo) {
  // Both neighbours only ever move on along the box.
  boxFrom = static_cast<int>(std::partition_point(taps.begin(), taps.end(),
                                                  [&](const Tap& t) { return t.second < from; }) -
                             taps.begin());
  boxTo = static_cast<int>(
      std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.first < to; }) -
      taps.begin());
}

SoftRect FieldStretch::Reach(SoftRect r) const {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, fieldW_), y1 = std::min(r.y + r.h, fieldH_);
  if (x0 >= x1 || y0 >= y1) return {};
  int bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;
  Span(columns_, x0, x1, bx0, bx1);
  Span(rows_, y0, y1, by0, by1);
  if (bx0 >= bx1 || by0 >= by1) return {};
  return {bx0, by0, bx1 - bx0, by1 - by0};
}

void FieldStretch::Stretch(const std::uint32_t* field, int fieldStride, std::uint32_t* box,
                           int boxStride, SoftRect part) {
  const int x0 = std::max(part.x, 0), y0 = std::max(part.y, 0);
  const int x1 = std::min(part.x + part.w, boxW_), y1 = std::min(part.y + part.h, boxH_);
  if (x0 >= x1 || y0 >= y1) return;
  // The field's columns the part reads.
  const int c0 = columns_[static_cast<std::size_t>(x0)].first;
  const int c1 = columns_[static_cast<std::size_t>(x1 - 1)].second + 1;
  const Tap* lastRow = nullptr;
  const std::uint32_t* lastOut = nullptr;
  for (int y = y0; y < y1; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* out = box + static_cast<std::ptrdiff_t>(y) * boxStride;
    // Rows that read the field alike come out alike.
    if (lastRow && row.first == lastRow->first && row.second == lastRow->second &&
        row.weight == lastRow->weight) {
      std::memcpy(out + x0, lastOut + x0, static_cast<std::size_t>(x1 - x0) * sizeof *out);
      lastOut = out;
      continue;
    }
    lastRow = &row;
    lastOut = out;
    const std::uint32_t* a = field + static_cast<std::ptrdiff_t>(row.first) * fieldStride;
    if (!smooth_) {
      for (int x = x0; x < x1; ++x) out[x] = a[columns_[static_cast<std::size_t>(x)].first];
      continue;
    }
    const std::uint32_t* b = field + static_cast<std::ptrdiff_t>(row.second) * fieldStride;
    const auto down = static_cast<std::uint64_t>(row.weight);
    const std::uint64_t keep = kWeightOne - down;
    for (int c = c0; c < c1; ++c)
      mixed_[static_cast<std::size_t>(c)] = Spread(a[c]) * keep + Spread(b[c]) * down;
    for (int x = x0; x < x1; ++x) {
      const Tap& t = columns_[static_cast<std::size_t>(x)];
      out[x] =
          Across(mixed_[static_cast<std::size_t>(t.first)],
                 mixed_[static_cast<std::size_t>(t.second)], static_cast<std::uint64_t>(t.weight));
    }
  }
}

}  // namespace nubo
