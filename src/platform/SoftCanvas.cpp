#include "platform/SoftCanvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Eight pixels at a time where the processor has 256-bit integer units, chosen when the game
// runs: the build itself stays with what every x86-64 has. Not on Windows, where GCC may keep a
// 256-bit register on a stack it cannot align to 32 bytes and fault there.
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32)
#define NUBO_CANVAS_WIDE 1
#include <immintrin.h>

#include <cstdlib>
#define NUBO_WIDE __attribute__((target("avx2")))
#endif

namespace nubo {
namespace {

constexpr std::uint32_t Word(unsigned a, unsigned r, unsigned g, unsigned b) {
  return a << 24 | r << 16 | g << 8 | b;
}

// One source pixel, already modulated and not premultiplied, onto a destination word, in whole
// numbers: copy; blend, (s * a + d * (255 - a)) / 255 rounded down; add, d + s * a / 255.
template <SoftMode M>
inline void Put(std::uint32_t& d, unsigned sr, unsigned sg, unsigned sb, unsigned sa) {
  if constexpr (M == SoftMode::Copy) {
    d = Word(sa, sr, sg, sb);
  } else if constexpr (M == SoftMode::Blend) {
    if (sa == 0) return;
    if (sa == 255) {
      d = Word(255, sr, sg, sb);
      return;
    }
    const unsigned inv = 255 - sa;
    const unsigned dr = d >> 16 & 255, dg = d >> 8 & 255, db = d & 255, da = d >> 24;
    d = Word((sa * 255 + inv * da) / 255, (sr * sa + inv * dr) / 255, (sg * sa + inv * dg) / 255,
             (sb * sa + inv * db) / 255);
  } else {
    if (sa == 0) return;
    if (sa < 255) {
      sr = sr * sa / 255;
      sg = sg * sa / 255;
      sb = sb * sa / 255;
    }
    const unsigned dr = std::min(255u, (d >> 16 & 255) + sr);
    const unsigned dg = std::min(255u, (d >> 8 & 255) + sg);
    const unsigned db = std::min(255u, (d & 255) + sb);
    d = (d & 0xff000000u) | dr << 16 | dg << 8 | db;
  }
}

// A picture's pixel through its colour and alpha modulation onto the destination.
template <SoftMode M, bool Tinted>
inline void Texel(std::uint32_t& d, std::uint32_t s, SoftTint t) {
  unsigned sa = s >> 24;
  if constexpr (Tinted) sa = sa * t.a / 255;
  if constexpr (M != SoftMode::Copy) {
    if (sa == 0) return;
  }
  unsigned sr = s >> 16 & 255, sg = s >> 8 & 255, sb = s & 255;
  if constexpr (Tinted) {
    sr = sr * t.r / 255;
    sg = sg * t.g / 255;
    sb = sb * t.b / 255;
  }
  Put<M>(d, sr, sg, sb, sa);
}

#if defined(__SSE2__)
// Four pixels at a time, in the same arithmetic as Texel: two pixels a register in 16-bit lanes,
// each division by 255 the exact floor(x / 255) (x * 0x8081 >> 23 is exact for 16-bit x).
inline __m128i Div255(__m128i x) {
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

inline __m128i Alphas(__m128i x) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)),
                             _MM_SHUFFLE(3, 3, 3, 3));
}

// Two pixels of source (already modulated) onto two of destination.
template <SoftMode M>
inline __m128i Mix2(__m128i s, __m128i d) {
  if constexpr (M == SoftMode::Copy) {
    return s;
  } else {
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i a = Alphas(s);
    if constexpr (M == SoftMode::Blend) {
      // Colours: (s * a + (255 - a) * d) / 255; alpha: (a * 255 + (255 - a) * da) / 255.
      const __m128i ks = _mm_or_si128(_mm_andnot_si128(alphaLanes, a),
                                      _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
      const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
      return Div255(_mm_add_epi16(_mm_mullo_epi16(s, ks), _mm_mullo_epi16(d, inv)));
    } else {
      // Colours: d + s * a / 255, at most 255; alpha: the destination's.
      const __m128i add = _mm_andnot_si128(alphaLanes, Div255(_mm_mullo_epi16(s, a)));
      return _mm_min_epi16(_mm_add_epi16(d, add), _mm_set1_epi16(255));
    }
  }
}

template <SoftMode M, bool Tinted>
inline void Texel4(std::uint32_t* to, __m128i s, __m128i tint) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
  if constexpr (M != SoftMode::Copy) {
    // Nothing to do where all four are clear, as at a glow's edges.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBytes), zero)) == 0xffff) return;
  }
  __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
  if constexpr (Tinted) {
    slo = Div255(_mm_mullo_epi16(slo, tint));
    shi = Div255(_mm_mullo_epi16(shi, tint));
  }
  if constexpr (M == SoftMode::Blend && !Tinted) {
    // And where all four are solid, blending is copying.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBytes), alphaBytes)) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), s);
      return;
    }
  }
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
  const __m128i lo = Mix2<M>(slo, _mm_unpacklo_epi8(d, zero));
  const __m128i hi = Mix2<M>(shi, _mm_unpackhi_epi8(d, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(lo, hi));
}

inline __m128i TintLanes(SoftTint t) {
  return _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
}
#endif

#if defined(NUBO_CANVAS_WIDE)
// The same arithmetic again, four pixels a 256-bit register: each half of a register does what
// one 128-bit register does above, lane for lane, so the pixels come out the same.
NUBO_WIDE inline __m256i Div255(__m256i x) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

template <SoftMode M>
NUBO_WIDE inline __m256i Mix4(__m256i s, __m256i d) {
  if constexpr (M == SoftMode::Copy) {
    return s;
  } else {
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)),
                                             _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i full = _mm256_set1_epi16(255);
    if constexpr (M == SoftMode::Blend) {
      // The alpha lanes (3 and 7 of each half) take 255 in place of a.
      const __m256i ks = _mm256_blend_epi16(a, full, 0x88);
      const __m256i inv = _mm256_sub_epi16(full, a);
      return Div255(_mm256_add_epi16(_mm256_mullo_epi16(s, ks), _mm256_mullo_epi16(d, inv)));
    } else {
      const __m256i add =
          _mm256_blend_epi16(Div255(_mm256_mullo_epi16(s, a)), _mm256_setzero_si256(), 0x88);
      return _mm256_min_epi16(_mm256_add_epi16(d, add), full);
    }
  }
}

// The first n of eight lanes.
NUBO_WIDE inline __m256i FirstLanes(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Eight source pixels through the tint onto eight destination pixels.
template <SoftMode M, bool Tinted>
NUBO_WIDE inline __m256i Mixed8(__m256i s, __m256i d, __m256i tint) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
  if constexpr (Tinted) {
    slo = Div255(_mm256_mullo_epi16(slo, tint));
    shi = Div255(_mm256_mullo_epi16(shi, tint));
  }
  const __m256i lo = Mix4<M>(slo, _mm256_unpacklo_epi8(d, zero));
  const __m256i hi = Mix4<M>(shi, _mm256_unpackhi_epi8(d, zero));
  return _mm256_packus_epi16(lo, hi);
}

NUBO_WIDE inline bool AllClear8(__m256i s) {
  return _mm256_testz_si256(s, _mm256_set1_epi32(static_cast<int>(0xff000000u)));
}

template <SoftMode M, bool Tinted>
NUBO_WIDE inline void Texel8(std::uint32_t* to, __m256i s, __m256i tint) {
  if constexpr (M != SoftMode::Copy) {
    if (AllClear8(s)) return;
  }
  if constexpr (M == SoftMode::Blend && !Tinted) {
    if (_mm256_testc_si256(s, _mm256_set1_epi32(static_cast<int>(0xff000000u)))) {  // all solid
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), s);
      return;
    }
  }
  const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), Mixed8<M, Tinted>(s, d, tint));
}

// The same for the lanes of `some` alone, the last pixels of a row: the others are neither read
// nor written, and the source's are clear.
template <SoftMode M, bool Tinted>
NUBO_WIDE inline void Texel8Some(std::uint32_t* to, __m256i s, __m256i tint, __m256i some) {
  if constexpr (M != SoftMode::Copy) {
    if (AllClear8(s)) return;
  }
  const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(to), some);
  _mm256_maskstore_epi32(reinterpret_cast<int*>(to), some, Mixed8<M, Tinted>(s, d, tint));
}

NUBO_WIDE inline __m256i TintLanes8(SoftTint t) {
  return _mm256_broadcastsi128_si256(TintLanes(t));
}

template <SoftMode M, bool Tinted>
NUBO_WIDE inline void RunWide(std::uint32_t* to, const std::uint32_t* from, int n, SoftTint tint) {
  const __m256i lanes = TintLanes8(tint);
  int i = 0;
  for (; i + 8 <= n; i += 8)
    Texel8<M, Tinted>(to + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)),
                      lanes);
  if (i < n) {
    const __m256i some = FirstLanes(n - i);
    Texel8Some<M, Tinted>(
        to + i, _mm256_maskload_epi32(reinterpret_cast<const int*>(from + i), some), lanes, some);
  }
}

bool WideAtStart() {
  if (!__builtin_cpu_supports("avx2")) return false;
  const char* narrow = std::getenv("NUBO_CANVAS_NARROW");
  return !(narrow && narrow[0] && narrow[0] != '0');
}
#endif

// Whether the canvas works eight pixels at a time: decided once, at the first drawing.
std::atomic<bool>& WideFlag() {
#if defined(NUBO_CANVAS_WIDE)
  static std::atomic<bool> on{WideAtStart()};
#else
  static std::atomic<bool> on{false};
#endif
  return on;
}

inline bool Wide() {
  return WideFlag().load(std::memory_order_relaxed);
}

// The nearest texel as SDL's stretching blitter picks it, in 16.16 steps of inc (Step) starting
// half a step in: the column (or row) of the source part that the i-th pixel of the box reads,
// mirrored by flip.
inline std::int64_t Step(int from, int to) {
  return (static_cast<std::int64_t>(from) << 16) / to;
}
inline int Nearest(int i, std::int64_t inc, int start, int size, bool flip) {
  const int k = std::min(static_cast<int>((inc / 2 + i * inc) >> 16), size - 1);
  return start + (flip ? size - 1 - k : k);
}

// A run of n source pixels side by side onto n destination pixels.
template <SoftMode M, bool Tinted>
inline void Run(std::uint32_t* to, const std::uint32_t* from, int n, SoftTint tint) {
  if constexpr (M == SoftMode::Copy && !Tinted) {
    std::copy_n(from, n, to);
    return;
  }
#if defined(NUBO_CANVAS_WIDE)
  if (Wide()) {
    RunWide<M, Tinted>(to, from, n, tint);
    return;
  }
#endif
  int i = 0;
#if defined(__SSE2__)
  const __m128i lanes = TintLanes(tint);
  for (; i + 4 <= n; i += 4)
    Texel4<M, Tinted>(to + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)), lanes);
#endif
  for (; i < n; ++i) Texel<M, Tinted>(to[i], from[i], tint);
}

#if defined(NUBO_CANVAS_WIDE)
template <SoftMode M, bool Tinted>
NUBO_WIDE inline void PickedWide(std::uint32_t* to, const std::uint32_t* from, const int* cols,
                                 int n, SoftTint tint) {
  const __m256i lanes = TintLanes8(tint);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s =
        _mm256_setr_epi32(static_cast<int>(from[cols[i]]), static_cast<int>(from[cols[i + 1]]),
                          static_cast<int>(from[cols[i + 2]]), static_cast<int>(from[cols[i + 3]]),
                          static_cast<int>(from[cols[i + 4]]), static_cast<int>(from[cols[i + 5]]),
                          static_cast<int>(from[cols[i + 6]]), static_cast<int>(from[cols[i + 7]]));
    Texel8<M, Tinted>(to + i, s, lanes);
  }
  if (i < n) {
    // The lanes past the row read its last pixel again, then are cleared: built in registers,
    // as a store to memory read back whole would wait on the stores.
    auto at = [&](int k) { return static_cast<int>(from[cols[std::min(i + k, n - 1)]]); };
    const __m256i some = FirstLanes(n - i);
    const __m256i s = _mm256_setr_epi32(at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7));
    Texel8Some<M, Tinted>(to + i, _mm256_and_si256(s, some), lanes, some);
  }
}

// Where a copy's rows go and where they come from, for the row loop below.
struct CopyRows {
  std::uint32_t* to;  // the first row's first pixel
  std::ptrdiff_t stride;
  const std::uint32_t* image;
  int imageW;
  SoftRect src;
  int first, count;  // the rows, counted from the top of the destination box
  std::int64_t incy;
  bool flipY;
  const int* cols;
  int n;
  bool straight;
};

// The whole copy in one call: a call a row costs more than eight pixels at a time saves on a
// small picture's short rows.
template <SoftMode M, bool Tinted>
NUBO_WIDE void CopyWide(const CopyRows& r, SoftTint tint) {
  for (int k = 0; k < r.count; ++k) {
    const std::uint32_t* from = r.image + static_cast<std::ptrdiff_t>(Nearest(
                                              r.first + k, r.incy, r.src.y, r.src.h, r.flipY)) *
                                              r.imageW;
    std::uint32_t* to = r.to + k * r.stride;
    if (r.straight)
      RunWide<M, Tinted>(to, from + r.cols[0], r.n, tint);
    else
      PickedWide<M, Tinted>(to, from, r.cols, r.n, tint);
  }
}

template <SoftMode M>
NUBO_WIDE void FillWide(std::uint32_t* to, std::ptrdiff_t stride, int rows, int n, SoftTint c) {
  const __m256i s = _mm256_set1_epi32(static_cast<int>(Word(c.a, c.r, c.g, c.b)));
  for (int k = 0; k < rows; ++k, to += stride) {
    int x = 0;
    for (; x + 8 <= n; x += 8) Texel8<M, false>(to + x, s, s);
    if (x < n) {
      const __m256i some = FirstLanes(n - x);
      Texel8Some<M, false>(to + x, _mm256_and_si256(s, some), s, some);
    }
  }
}
#endif

// n pixels picked from a source row by their columns, as a stretched or mirrored copy reads it.
template <SoftMode M, bool Tinted>
inline void Picked(std::uint32_t* to, const std::uint32_t* from, const int* cols, int n,
                   SoftTint tint) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i lanes = TintLanes(tint);
  for (; i + 4 <= n; i += 4) {
    const __m128i s =
        _mm_set_epi32(static_cast<int>(from[cols[i + 3]]), static_cast<int>(from[cols[i + 2]]),
                      static_cast<int>(from[cols[i + 1]]), static_cast<int>(from[cols[i]]));
    Texel4<M, Tinted>(to + i, s, lanes);
  }
#endif
  for (; i < n; ++i) Texel<M, Tinted>(to[i], from[cols[i]], tint);
}

// One colour over the pixels x0 to x1 of a row.
template <SoftMode M>
inline void Flat(std::uint32_t* row, int x0, int x1, SoftTint c) {
  int x = x0;
#if defined(__SSE2__)
  const __m128i s = _mm_set1_epi32(static_cast<int>(Word(c.a, c.r, c.g, c.b)));
  for (; x + 4 <= x1; x += 4) Texel4<M, false>(row + x, s, s);
#endif
  for (; x < x1; ++x) Put<M>(row[x], c.r, c.g, c.b, c.a);
}

bool Plain(SoftTint t) {
  return t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
}

// Calls f with the loop body's mode and modulation fixed at compile time.
template <typename F>
void Dispatch(SoftMode mode, bool tinted, F&& f) {
  auto with = [&](auto m) {
    if (tinted)
      f(m, std::true_type{});
    else
      f(m, std::false_type{});
  };
  switch (mode) {
    case SoftMode::Copy:
      with(std::integral_constant<SoftMode, SoftMode::Copy>{});
      break;
    case SoftMode::Blend:
      with(std::integral_constant<SoftMode, SoftMode::Blend>{});
      break;
    case SoftMode::Add:
      with(std::integral_constant<SoftMode, SoftMode::Add>{});
      break;
  }
}

// Edge function: twice the signed area of (a, b, p); positive on the inside of a triangle
// whose own area is positive.
inline float Edge(float ax, float ay, float bx, float by, float px, float py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// A pixel centre exactly on an edge shared by two triangles belongs to one of them only, so
// that strips and fans of translucent triangles show no seams.
inline bool OwnsEdge(float ax, float ay, float bx, float by) {
  return by > ay || (by == ay && bx < ax);
}

// A colour between a triangle's three corners' by the pixel's weights, (la * p + lb * q + lc * r
// + 0.5) a channel, rounded down and held to 0..255: the four channels at once where the
// processor has four-lane units, each lane in the same steps as one channel on its own.
class Mixer {
 public:
  Mixer(SoftTint p, SoftTint q, SoftTint r) {
#if defined(__SSE2__)
    p_ = Lanes(p);
    q_ = Lanes(q);
    r_ = Lanes(r);
#else
    p_ = p;
    q_ = q;
    r_ = r;
#endif
  }

  SoftTint operator()(float la, float lb, float lc) const {
#if defined(__SSE2__)
    const __m128 sum = _mm_add_ps(
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(la), p_), _mm_mul_ps(_mm_set1_ps(lb), q_)),
                   _mm_mul_ps(_mm_set1_ps(lc), r_)),
        _mm_set1_ps(0.5f));
    // Truncated as a cast does; then held to 0..32767 and to 0..255, which is held to 0..255.
    const __m128i whole = _mm_cvttps_epi32(sum);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(whole, whole), whole);
    const auto word = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
    return {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
            static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)};
#else
    auto one = [&](std::uint8_t p, std::uint8_t q, std::uint8_t r) {
      return static_cast<std::uint8_t>(
          std::clamp(static_cast<int>(la * p + lb * q + lc * r + 0.5f), 0, 255));
    };
    return {one(p_.r, q_.r, r_.r), one(p_.g, q_.g, r_.g), one(p_.b, q_.b, r_.b),
            one(p_.a, q_.a, r_.a)};
#endif
  }

 private:
#if defined(__SSE2__)
  static __m128 Lanes(SoftTint t) {
    return _mm_setr_ps(t.r, t.g, t.b, t.a);
  }
  __m128 p_, q_, r_;
#else
  SoftTint p_, q_, r_;
#endif
};

// The texels under a turned copy's row of pixels: the pixel centres step through the picture by
// (cs, sn) from (bx, by), one addition after another as the sums must round, and each lands on
// the texel it falls in, held inside the picture's part.
struct TurnedTexels {
  const SoftImage& image;
  SoftRect src;
  float cs, sn, ku, kv;
  bool flipX, flipY;

  std::uint32_t One(float bx, float by) const {
    int u = std::clamp(static_cast<int>(bx * ku), 0, src.w - 1);
    int v = std::clamp(static_cast<int>(by * kv), 0, src.h - 1);
    if (flipX) u = src.w - 1 - u;
    if (flipY) v = src.h - 1 - v;
    return image.At(src.x + u, src.y + v);
  }

  // out has room for seven texels more than n.
  void operator()(std::uint32_t* out, int n, float bx, float by) const {
#if defined(NUBO_CANVAS_WIDE)
    if (Wide()) {
      Eights(out, n, bx, by);
      return;
    }
#endif
    for (int i = 0; i < n; ++i, bx += cs, by += sn) out[i] = One(bx, by);
  }

#if defined(NUBO_CANVAS_WIDE)
  // Eight texels at a time past the sums, the same truncation, holding and mirroring in eight
  // lanes. The last eight may run past the row: held inside the part, they read only texels of
  // the picture, and land in out's spare room.
  NUBO_WIDE void Eights(std::uint32_t* out, int n, float bx, float by) const {
    const float stepX = cs, stepY = sn;  // in registers: a store could not reach them
    const __m256 ku8 = _mm256_set1_ps(ku), kv8 = _mm256_set1_ps(kv);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lastU = _mm256_set1_epi32(src.w - 1), lastV = _mm256_set1_epi32(src.h - 1);
    const __m256i left = _mm256_set1_epi32(src.x), top = _mm256_set1_epi32(src.y);
    const __m256i width = _mm256_set1_epi32(image.w);
    const int* px = reinterpret_cast<const int*>(image.px.data());
    alignas(32) float xs[8], ys[8];
    for (int i = 0; i < n; i += 8) {
      for (int k = 0; k < 8; ++k, bx += stepX, by += stepY) {
        xs[k] = bx;
        ys[k] = by;
      }
      __m256i u = _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_load_ps(xs), ku8));
      __m256i v = _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_load_ps(ys), kv8));
      u = _mm256_min_epi32(_mm256_max_epi32(u, zero), lastU);
      v = _mm256_min_epi32(_mm256_max_epi32(v, zero), lastV);
      if (flipX) u = _mm256_sub_epi32(lastU, u);
      if (flipY) v = _mm256_sub_epi32(lastV, v);
      const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_add_epi32(v, top), width),
                                          _mm256_add_epi32(u, left));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_i32gather_epi32(px, at, 4));
    }
  }
#endif
};

}  // namespace

bool SetSoftCanvasWide(bool on) {
#if defined(NUBO_CANVAS_WIDE)
  on = on && __builtin_cpu_supports("avx2");
#else
  on = false;
#endif
  WideFlag().store(on, std::memory_order_relaxed);
  return on;
}

bool SoftCanvasWide() {
  return Wide();
}

std::uint64_t NewSoftImageSerial() {
  // Pictures are decoded on several threads at once.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void SoftCanvas::Resize(int w, int h) {
  w_ = std::max(w, 0);
  h_ = std::max(h, 0);
  own_.assign(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), Word(255, 0, 0, 0));
  base_ = own_.data();
  stride_ = w_;
  unfilled_.assign(static_cast<std::size_t>(h_), 0);
  ClearClip();
}

void SoftCanvas::Bind(std::uint32_t* pixels, int stride, bool carry) {
  std::uint32_t* to = pixels ? pixels : own_.data();
  const int toStride = pixels ? stride : w_;
  if (to == base_ && toStride == stride_) return;
  if (carry) {
    Settle();
    for (int y = 0; y < h_; ++y)
      std::copy_n(base_ + static_cast<std::ptrdiff_t>(y) * stride_, w_,
                  to + static_cast<std::ptrdiff_t>(y) * toStride);
  }
  base_ = to;
  stride_ = toStride;
}

void SoftCanvas::SetClip(SoftRect c) {
  cx0_ = std::clamp(c.x, 0, w_);
  cy0_ = std::clamp(c.y, 0, h_);
  cx1_ = std::clamp(c.x + std::max(c.w, 0), cx0_, w_);
  cy1_ = std::clamp(c.y + std::max(c.h, 0), cy0_, h_);
}

void SoftCanvas::Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  clear_ = Word(255, r, g, b);
  std::fill(unfilled_.begin(), unfilled_.end(), 1);
}

void SoftCanvas::Fill(int y) const {
  std::fill_n(base_ + static_cast<std::ptrdiff_t>(y) * stride_, w_, clear_);
  unfilled_[static_cast<std::size_t>(y)] = 0;
}

void SoftCanvas::Settle() const {
  for (int y = 0; y < h_; ++y)
    if (unfilled_[static_cast<std::size_t>(y)]) Fill(y);
}

void SoftCanvas::FillRect(SoftRect rect, SoftTint c, SoftMode mode) {
  const int x0 = std::max(rect.x, cx0_), y0 = std::max(rect.y, cy0_);
  const int x1 = std::min(rect.x + rect.w, cx1_), y1 = std::min(rect.y + rect.h, cy1_);
  if (x0 >= x1 || y0 >= y1) return;
  const bool whole = mode == SoftMode::Copy && x0 == 0 && x1 == w_;
#if defined(NUBO_CANVAS_WIDE)
  if (Wide()) {
    for (int y = y0; y < y1; ++y) (void)(whole ? Overwritten(y) : Row(y));  // filled first
    Dispatch(mode, false, [&](auto m, auto) {
      FillWide<decltype(m)::value>(base_ + static_cast<std::ptrdiff_t>(y0) * stride_ + x0, stride_,
                                   y1 - y0, x1 - x0, c);
    });
    return;
  }
#endif
  Dispatch(mode, false, [&](auto m, auto) {
    for (int y = y0; y < y1; ++y) {
      std::uint32_t* row = whole ? Overwritten(y) : Row(y);
      Flat<decltype(m)::value>(row, x0, x1, c);
    }
  });
}

void SoftCanvas::OutlineRect(SoftRect r, SoftTint c, SoftMode mode) {
  if (r.w <= 0 || r.h <= 0) return;
  FillRect({r.x, r.y, r.w, 1}, c, mode);
  if (r.h > 1) FillRect({r.x, r.y + r.h - 1, r.w, 1}, c, mode);
  if (r.h > 2) {
    FillRect({r.x, r.y + 1, 1, r.h - 2}, c, mode);
    if (r.w > 1) FillRect({r.x + r.w - 1, r.y + 1, 1, r.h - 2}, c, mode);
  }
}

void SoftCanvas::Copy(const SoftImage& image, SoftRect src, SoftRect dst, bool flipX, bool flipY,
                      SoftTint tint, SoftMode mode) {
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0 || image.px.empty()) return;
  const int x0 = std::max(dst.x, cx0_), y0 = std::max(dst.y, cy0_);
  const int x1 = std::min(dst.x + dst.w, cx1_), y1 = std::min(dst.y + dst.h, cy1_);
  if (x0 >= x1 || y0 >= y1) return;
  // Upright at its own size: the source row is read straight through.
  const bool straight = dst.w == src.w && !flipX;
  if (!straight) {
    if (const SoftImage* part = Widened(image, src, dst.w, flipX)) {
      Copy(*part, {0, 0, dst.w, src.h}, dst, false, flipY, tint, mode);
      return;
    }
  }
  const std::int64_t incx = Step(src.w, dst.w), incy = Step(src.h, dst.h);
  // Read straight through, a row needs only where it begins.
  columns_.resize(static_cast<std::size_t>(x1 - x0));
  for (int x = x0; x < (straight ? x0 + 1 : x1); ++x)
    columns_[static_cast<std::size_t>(x - x0)] = Nearest(x - dst.x, incx, src.x, src.w, flipX);
  const int* cols = columns_.data();
  const int n = x1 - x0;
  const bool whole = mode == SoftMode::Copy && x0 == 0 && x1 == w_;
#if defined(NUBO_CANVAS_WIDE)
  // A plain copy read straight through is a copy of memory whatever the width; and a copy with a
  // tint over short rows is done before the wider registers have paid for themselves.
  if (Wide() && !(mode == SoftMode::Copy && ((Plain(tint) && straight) || n < 16))) {
    for (int y = y0; y < y1; ++y) (void)(whole ? Overwritten(y) : Row(y));  // filled first
    const CopyRows rows{base_ + static_cast<std::ptrdiff_t>(y0) * stride_ + x0,
                        stride_,
                        image.px.data(),
                        image.w,
                        src,
                        y0 - dst.y,
                        y1 - y0,
                        incy,
                        flipY,
                        cols,
                        n,
                        straight};
    Dispatch(mode, !Plain(tint), [&](auto m, auto tinted) {
      CopyWide<decltype(m)::value, decltype(tinted)::value>(rows, tint);
    });
    return;
  }
#endif
  Dispatch(mode, !Plain(tint), [&](auto m, auto tinted) {
    for (int y = y0; y < y1; ++y) {
      const std::uint32_t* from =
          image.px.data() +
          static_cast<std::ptrdiff_t>(Nearest(y - dst.y, incy, src.y, src.h, flipY)) * image.w;
      std::uint32_t* to = (whole ? Overwritten(y) : Row(y)) + x0;
      if (straight) {
        Run<decltype(m)::value, decltype(tinted)::value>(to, from + cols[0], n, tint);
        continue;
      }
      Picked<decltype(m)::value, decltype(tinted)::value>(to, from, cols, n, tint);
    }
  });
}

std::size_t SoftCanvas::WidenedHash::operator()(const WidenedKey& k) const {
  std::size_t h = std::hash<std::uint64_t>{}(k.serial);
  for (int v : {k.x, k.y, k.w, k.h, k.width, int(k.flipX)})
    h = (h ^ static_cast<std::size_t>(static_cast<unsigned>(v))) * 0x100000001b3ull;
  return h;
}

const SoftImage* SoftCanvas::Widened(const SoftImage& image, SoftRect src, int w, bool flipX) {
  // Small parts only, the sizes particles and bars come in, within a few megabytes in all; and
  // not too many parts seen once, as a text redrawn each time it changes is a new picture.
  constexpr std::size_t kLargest = 256 * 256, kAll = 1 << 20, kParts = 4096;
  const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(src.h);
  if (pixels > kLargest || src.x < 0 || src.y < 0 || src.x + src.w > image.w ||
      src.y + src.h > image.h)
    return nullptr;
  if (widened_.size() >= kParts) {
    widened_.clear();
    widenedPixels_ = 0;
  }
  WidenedPart& part = widened_[{image.serial, src.x, src.y, src.w, src.h, w, flipX}];
  if (++part.uses < 2) return nullptr;
  if (part.image.px.empty()) {
    if (widenedPixels_ + pixels > kAll) {
      // Simply begin again: what is still drawn comes back within two frames.
      widened_.clear();
      widenedPixels_ = 0;
      return nullptr;
    }
    // The columns as a copy picks them, for every row of the part.
    const std::int64_t inc = Step(src.w, w);
    std::vector<int> cols(static_cast<std::size_t>(w));
    for (int x = 0; int& c : cols) c = Nearest(x++, inc, src.x, src.w, flipX);
    part.image.w = w;
    part.image.h = src.h;
    part.image.opaque = image.opaque;
    part.image.px.resize(pixels);
    std::uint32_t* to = part.image.px.data();
    for (int y = 0; y < src.h; ++y) {
      const std::uint32_t* from =
          image.px.data() + static_cast<std::ptrdiff_t>(src.y + y) * image.w;
      for (const int x : cols) *to++ = from[x];
    }
    widenedPixels_ += pixels;
  }
  return &part.image;
}

void SoftCanvas::CopyTurned(const SoftImage& image, SoftRect src, float x, float y, float w,
                            float h, double angle, float cx, float cy, bool flipX, bool flipY,
                            SoftTint tint, SoftMode mode) {
  if (src.w <= 0 || src.h <= 0 || !(w > 0) || !(h > 0) || image.px.empty()) return;
  if (!std::isfinite(x + y + w + h + cx + cy + angle)) return;
  const double r = angle * std::numbers::pi / 180;
  const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
  const float px = x + cx, py = y + cy;  // the pivot on the canvas
  // The box's corners on the canvas, turned counterclockwise on screen (y grows downwards).
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (const auto& [dx, dy] :
       {std::pair{-cx, -cy}, {w - cx, -cy}, {w - cx, h - cy}, {-cx, h - cy}}) {
    const float qx = px + dx * cs + dy * sn, qy = py - dx * sn + dy * cs;
    minX = std::min(minX, qx);
    maxX = std::max(maxX, qx);
    minY = std::min(minY, qy);
    maxY = std::max(maxY, qy);
  }
  const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(w_, static_cast<int>(std::ceil(maxX)));
  // Rows are worked out each on its own, so clipping them changes nothing; a row's pixels step
  // on from its left end, so the columns are clipped only as they are written.
  const int y0 = std::max(cy0_, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(cy1_, static_cast<int>(std::ceil(maxY)));
  if (x0 >= x1 || y0 >= y1 || std::max(x0, cx0_) >= std::min(x1, cx1_)) return;
  const float ku = static_cast<float>(src.w) / w, kv = static_cast<float>(src.h) / h;
  const TurnedTexels pick{image, src, cs, sn, ku, kv, flipX, flipY};
  texels_.resize(static_cast<std::size_t>(x1 - x0) + 7);  // the longest row there can be
  Dispatch(mode, !Plain(tint), [&](auto m, auto tinted) {
    for (int yy = y0; yy < y1; ++yy) {
      // Each pixel centre back into the box: the inverse turn.
      const float ex = static_cast<float>(x0) + 0.5f - px, ey = static_cast<float>(yy) + 0.5f - py;
      float bx = ex * cs - ey * sn + cx, by = ex * sn + ey * cs + cy;
      // The stretch of the row inside the box: where 0 <= bx < w and 0 <= by < h.
      double lo = 0, hi = x1 - x0;
      auto within = [&](double start, double step, double size) {
        if (step == 0) {
          if (start < 0 || start >= size) hi = lo;
          return;
        }
        const double a = -start / step, b = (size - start) / step;
        lo = std::max(lo, std::min(a, b));
        hi = std::min(hi, std::max(a, b));
      };
      within(bx, cs, w);
      within(by, sn, h);
      // A turn of a quarter leaves a step of nearly nothing and bounds far off: compared as
      // reals, before they become pixels.
      if (!(lo < hi)) continue;
      const int first = static_cast<int>(std::ceil(lo)), last = static_cast<int>(std::ceil(hi));
      if (first >= last) continue;
      bx += cs * static_cast<float>(first);
      by += sn * static_cast<float>(first);
      pick(texels_.data(), last - first, bx, by);
      const int from = std::max(x0 + first, cx0_), to = std::min(x0 + last, cx1_);
      if (from < to)
        Run<decltype(m)::value, decltype(tinted)::value>(
            Row(yy) + from, texels_.data() + (from - x0 - first), to - from, tint);
    }
  });
}

void SoftCanvas::Triangles(const SoftImage* image, std::span<const SoftVertex> v,
                           std::span<const int> indices, SoftMode mode) {
  if (image && image->px.empty()) return;
  const int n = static_cast<int>(v.size());
  if (indices.empty()) {
    for (std::size_t i = 2; i < v.size(); i += 3) Triangle(image, v[i - 2], v[i - 1], v[i], mode);
    return;
  }
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    Triangle(image, v[static_cast<std::size_t>(a)], v[static_cast<std::size_t>(b)],
             v[static_cast<std::size_t>(c)], mode);
  }
}

void SoftCanvas::Triangle(const SoftImage* image, const SoftVertex& a, const SoftVertex& b0,
                          const SoftVertex& c0, SoftMode mode) {
  float area = Edge(a.x, a.y, b0.x, b0.y, c0.x, c0.y);
  if (area == 0 || !std::isfinite(area)) return;
  const bool swap = area < 0;
  const SoftVertex& b = swap ? c0 : b0;
  const SoftVertex& c = swap ? b0 : c0;
  area = std::abs(area);
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  const int x1 = std::min(w_, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  const int y0 = std::max(cy0_, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  const int y1 = std::min(cy1_, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  // As for a turned copy: the edge functions step on from the row's left end whatever the clip.
  const int xEnd = std::min(x1, cx1_);
  if (x0 >= x1 || y0 >= y1 || std::max(x0, cx0_) >= xEnd) return;
  const bool ownBC = OwnsEdge(b.x, b.y, c.x, c.y), ownCA = OwnsEdge(c.x, c.y, a.x, a.y),
             ownAB = OwnsEdge(a.x, a.y, b.x, b.y);
  const float inv = 1 / area;
  // Steps of the three edge functions along a row.
  const float stepA = -(c.y - b.y), stepB = -(a.y - c.y), stepC = -(b.y - a.y);
  const bool uniform = a.colour.r == b.colour.r && a.colour.r == c.colour.r &&
                       a.colour.g == b.colour.g && a.colour.g == c.colour.g &&
                       a.colour.b == b.colour.b && a.colour.b == c.colour.b &&
                       a.colour.a == b.colour.a && a.colour.a == c.colour.a;
  const int tw = image ? image->w : 0, th = image ? image->h : 0;
  const Mixer mix(a.colour, b.colour, c.colour);
  Dispatch(mode, true, [&](auto m, auto) {
    for (int y = y0; y < y1; ++y) {
      const float fy = static_cast<float>(y) + 0.5f, fx = static_cast<float>(x0) + 0.5f;
      float wa = Edge(b.x, b.y, c.x, c.y, fx, fy);
      float wb = Edge(c.x, c.y, a.x, a.y, fx, fy);
      float wc = Edge(a.x, a.y, b.x, b.y, fx, fy);
      std::uint32_t* row = Row(y);
      for (int x = x0; x < xEnd; ++x, wa += stepA, wb += stepB, wc += stepC) {
        if (x < cx0_ || wa < 0 || wb < 0 || wc < 0) continue;
        if ((wa == 0 && !ownBC) || (wb == 0 && !ownCA) || (wc == 0 && !ownAB)) continue;
        const float la = wa * inv, lb = wb * inv, lc = wc * inv;
        const SoftTint t = uniform ? a.colour : mix(la, lb, lc);
        if (!image) {
          Put<decltype(m)::value>(row[x], t.r, t.g, t.b, t.a);
          continue;
        }
        const int u = std::clamp(static_cast<int>(la * a.u + lb * b.u + lc * c.u), 0, tw - 1);
        const int vv = std::clamp(static_cast<int>(la * a.v + lb * b.v + lc * c.v), 0, th - 1);
        Texel<decltype(m)::value, true>(row[x], image->At(u, vv), t);
      }
    }
  });
}

void SoftCanvas::Disc(float x, float y, float r, SoftTint centre, SoftTint rim, SoftMode mode) {
  if (!(r > 0) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) return;
  // The pixels within r of c along one axis, inside the clip's [lo, hi); held near the clip
  // before they become whole numbers, so that a far centre cannot overflow them.
  auto reach = [r](float c, int lo, int hi) {
    return std::pair{
        std::max(lo, static_cast<int>(std::floor(std::max(c - r, static_cast<float>(lo) - 1)))),
        std::min(hi, static_cast<int>(std::ceil(std::min(c + r, static_cast<float>(hi) + 1))))};
  };
  const auto xs = reach(x, cx0_, cx1_), ys = reach(y, cy0_, cy1_);
  if (xs.first >= xs.second || ys.first >= ys.second) return;
  const float inv = 1 / r, r2 = r * r;
  const Mixer mix(centre, rim, rim);
  Dispatch(mode, true, [&](auto m, auto) {
    for (int py = ys.first; py < ys.second; ++py) {
      const float dy = static_cast<float>(py) + 0.5f - y;
      std::uint32_t* row = Row(py);
      for (int px = xs.first; px < xs.second; ++px) {
        const float dx = static_cast<float>(px) + 0.5f - x;
        const float d2 = dx * dx + dy * dy;
        if (!(d2 < r2)) continue;
        const float t = std::sqrt(d2) * inv;
        const SoftTint c = mix(1 - t, t, 0);
        Put<decltype(m)::value>(row[px], c.r, c.g, c.b, c.a);
      }
    }
  });
}

}  // namespace nubo
