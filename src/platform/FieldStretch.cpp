#include "platform/FieldStretch.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Eight pixels at a time where the processor has 256-bit integer units and the canvas uses them
// (SoftCanvasWide), as SoftCanvas.cpp does it and where it does.
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32)
#define NUBO_STRETCH_WIDE 1
#include <immintrin.h>
#define NUBO_WIDE __attribute__((target("avx2")))
#endif

namespace nubo {
namespace {

// Positions are 16.16 fixed point, as SDL's are; weights 7 bits.
constexpr int kOne = 1 << 16;
constexpr int kWeightShift = 9;
constexpr int kWeightOne = 128;

#if defined(__SSE2__)

// Field pixels [from, to) of two rows mixed, each channel weighing keep and down 128ths, into
// four 16-bit lanes a pixel in the pixel's byte order (at most 255 x 128 each): two at a time.
void Down(const std::uint32_t* a, const std::uint32_t* b, int from, int to, int keep, int down,
          std::uint64_t* mixed) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i k = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i d = _mm_set1_epi16(static_cast<short>(down));
  int c = from;
  for (; c + 2 <= to; c += 2) {
    const __m128i pa =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + c)), zero);
    const __m128i pb =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + c)), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + c),
                     _mm_add_epi16(_mm_mullo_epi16(pa, k), _mm_mullo_epi16(pb, d)));
  }
  if (c < to) {
    const __m128i pa = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(a[c])), zero);
    const __m128i pb = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(b[c])), zero);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(mixed + c),
                     _mm_add_epi16(_mm_mullo_epi16(pa, k), _mm_mullo_epi16(pb, d)));
  }
}

// A mixed pixel and the one after it, weighing the second weight 128ths, in pairs of lanes
// for a multiply-add to 32 bits; cut to whole parts as SDL's stretch cuts them.
__m128i Across(const std::uint64_t* pair, int weight) {
  const __m128i both = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair));
  const __m128i paired = _mm_unpacklo_epi16(both, _mm_srli_si128(both, 8));
  const __m128i weights = _mm_set1_epi32(weight << 16 | (kWeightOne - weight));
  return _mm_srli_epi32(_mm_madd_epi16(paired, weights), 14);
}

// Box pixels [0, n) of a row from the mixed pixels, each at its column's pair: four at a time.
template <typename Tap>
void AcrossRow(const std::uint64_t* mixed, const Tap* taps, int n, std::uint32_t* out) {
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    const __m128i a = Across(mixed + taps[x].first, taps[x].weight);
    const __m128i b = Across(mixed + taps[x + 1].first, taps[x + 1].weight);
    const __m128i c = Across(mixed + taps[x + 2].first, taps[x + 2].weight);
    const __m128i d = Across(mixed + taps[x + 3].first, taps[x + 3].weight);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                     _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
  }
  for (; x < n; ++x) {
    const __m128i words =
        _mm_packs_epi32(Across(mixed + taps[x].first, taps[x].weight), _mm_setzero_si128());
    out[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
  }
}

#if defined(NUBO_STRETCH_WIDE)

// Down, four pixels at a time.
NUBO_WIDE void DownWide(const std::uint32_t* a, const std::uint32_t* b, int from, int to, int keep,
                        int down, std::uint64_t* mixed) {
  const __m256i k = _mm256_set1_epi16(static_cast<short>(keep));
  const __m256i d = _mm256_set1_epi16(static_cast<short>(down));
  int c = from;
  for (; c + 4 <= to; c += 4) {
    const __m256i pa =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + c)));
    const __m256i pb =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + c)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(mixed + c),
                        _mm256_add_epi16(_mm256_mullo_epi16(pa, k), _mm256_mullo_epi16(pb, d)));
  }
  // The rest goes through code of the processor's older units, which runs several times slower
  // (and makes SDL's own code after it run slower) until the wide registers' upper halves are
  // cleared: a jump there from here is not preceded by the clearing the compiler adds at a return.
  _mm256_zeroupper();
  Down(a, b, c, to, keep, down, mixed);
}

// AcrossRow, eight pixels at a time: two pixels' pairs in the two halves of each register.
template <typename Tap>
NUBO_WIDE void AcrossRowWide(const std::uint64_t* mixed, const Tap* taps, int n,
                             std::uint32_t* out) {
  // The packs below leave the eight pixels in the order 0, 2, 4, 6, 1, 3, 5, 7.
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    __m256i sums[4];
    for (int i = 0; i < 4; ++i) {
      const Tap& p = taps[x + 2 * i];
      const Tap& q = taps[x + 2 * i + 1];
      const __m256i both = _mm256_inserti128_si256(
          _mm256_castsi128_si256(
              _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + p.first))),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + q.first)), 1);
      const __m256i paired = _mm256_unpacklo_epi16(both, _mm256_srli_si256(both, 8));
      const int wp = p.weight << 16 | (kWeightOne - p.weight);
      const int wq = q.weight << 16 | (kWeightOne - q.weight);
      const __m256i weights = _mm256_setr_epi32(wp, wp, wp, wp, wq, wq, wq, wq);
      sums[i] = _mm256_srli_epi32(_mm256_madd_epi16(paired, weights), 14);
    }
    const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(sums[0], sums[1]),
                                              _mm256_packs_epi32(sums[2], sums[3]));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                        _mm256_permutevar8x32_epi32(bytes, order));
  }
  _mm256_zeroupper();  // as in DownWide
  AcrossRow(mixed, taps + x, n - x, out + x);
}

#endif

#else

// A pixel's four bytes in four 16-bit lanes, in the pixel's byte order.
std::uint64_t Spread(std::uint32_t p) {
  return (p & 0xffu) | static_cast<std::uint64_t>(p >> 8 & 0xffu) << 16 |
         static_cast<std::uint64_t>(p >> 16 & 0xffu) << 32 |
         static_cast<std::uint64_t>(p >> 24) << 48;
}

// As above, a pixel at a time: a channel mixed never carries into the next lane.
void Down(const std::uint32_t* a, const std::uint32_t* b, int from, int to, int keep, int down,
          std::uint64_t* mixed) {
  for (int c = from; c < to; ++c)
    mixed[c] = Spread(a[c]) * static_cast<std::uint64_t>(keep) +
               Spread(b[c]) * static_cast<std::uint64_t>(down);
}

// As above; the sums across need 22 bits, so the lanes go two at a time into 32 bits each.
std::uint32_t AcrossOne(const std::uint64_t* pair, int weight) {
  constexpr std::uint64_t kLanes = 0x0000ffff0000ffffu, kBytes = 0x000000ff000000ffu;
  const auto w = static_cast<std::uint64_t>(weight), keep = kWeightOne - w;
  const std::uint64_t even = ((pair[0] & kLanes) * keep + (pair[1] & kLanes) * w) >> 14 & kBytes;
  const std::uint64_t odd =
      ((pair[0] >> 16 & kLanes) * keep + (pair[1] >> 16 & kLanes) * w) >> 14 & kBytes;
  const std::uint64_t v = even | odd << 8;
  return static_cast<std::uint32_t>(v | v >> 16);
}

template <typename Tap>
void AcrossRow(const std::uint64_t* mixed, const Tap* taps, int n, std::uint32_t* out) {
  for (int x = 0; x < n; ++x) out[x] = AcrossOne(mixed + taps[x].first, taps[x].weight);
}

#endif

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
  // One past the field: the last pixel's pair, weighing nothing, reads there.
  mixed_.assign(static_cast<std::size_t>(std::max(fieldW, 0)) + 1, 0);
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
#if defined(NUBO_STRETCH_WIDE)
    if (SoftCanvasWide()) {
      DownWide(a, b, c0, c1, kWeightOne - row.weight, row.weight, mixed_.data());
      AcrossRowWide(mixed_.data(), columns_.data() + x0, x1 - x0, out + x0);
      continue;
    }
#endif
    Down(a, b, c0, c1, kWeightOne - row.weight, row.weight, mixed_.data());
    AcrossRow(mixed_.data(), columns_.data() + x0, x1 - x0, out + x0);
  }
}

}  // namespace nubo
