/*
 * Resamples 8-bit pictures with a separable Lanczos-3 filter. MakeTaps works out, for each axis,
 * the first source index, the tap count and the normalised weights of every output position.
 * Resample then handles one output row at a time: VerticalRow blends whole source rows into a
 * single source-wide row, and HorizontalRow blends along that row into the output. VerticalRow
 * tries three paths in turn (256-bit where the processor and the global flag allow it, then
 * 128-bit, then scalar), and each path hands on the index it reached.
 */
#include "common/LanczosResampler.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define HAVE_AVX2_PATH 1
#endif

namespace {

// Half-width of the kernel in source pixels at scale 1; Lanczos3 gives 0 from here on.
constexpr double kSupport = 3.0;

// Filter taps of every output position along one axis.
struct Taps
{
    std::vector<int> first;      // first source index of each output
    std::vector<int> count;      // taps of each output
    std::vector<float> weights;  // count[i] weights of output i, at i * stride; they sum to 1
    int stride = 0;
};

Taps MakeTaps(int srcSize, int dstSize)
{
    const double ratio = double(srcSize) / double(dstSize);
    // Shrinking 300 to 100 gives ratio 3, so scale 3, support 9 and stride 19. Enlarging 100 to
    // 300 keeps scale 1, support 3 and stride 7.
    const double scale = std::max(1.0, ratio);  // widen the filter when shrinking
    const double support = kSupport * scale;
    Taps t;
    t.stride = int(std::ceil(support)) * 2 + 1;
    t.first.resize(size_t(dstSize));
    t.count.resize(size_t(dstSize));
    t.weights.assign(size_t(dstSize) * size_t(t.stride), 0.0f);
    std::vector<double> w(size_t(t.stride));
    for (int i = 0; i < dstSize; ++i) {
        // Centre of output pixel i in source coordinates; with ratio 3, output 0 lands at 1.5, the
        // middle of source pixels 0..2.
        const double center = (i + 0.5) * ratio;
        // Taps that fall past either edge are left out, not mirrored; dividing by sum below makes
        // the taps that remain still add up to 1.
        const int lo = std::max(int(std::floor(center - support)), 0);
        const int hi = std::min(int(std::ceil(center + support)), srcSize);
        // Capped at stride, so one output's weights never spill into the next output's slots.
        const int n = std::min(hi - lo, t.stride);
        double sum = 0;
        for (int k = 0; k < n; ++k) {
            // The distance from source pixel centre lo+k+0.5 to center is divided by scale, so the
            // kernel widens by the shrink factor.
            w[size_t(k)] = Lanczos3((lo + k + 0.5 - center) / scale);
            sum += w[size_t(k)];
        }
        // Drop zero weights at both ends so the inner loops stay short.
        int a = 0, b = n;
        while (a < b && w[size_t(a)] == 0.0)
            ++a;
        while (b > a && w[size_t(b - 1)] == 0.0)
            --b;
        // Reached when every weight is zero or the weights cancel to a zero sum; weight 1 then
        // goes on the pixel under center.
        if (a == b || sum == 0.0) {  // degenerate: take the nearest pixel
            a = std::clamp(int(center) - lo, 0, std::max(n - 1, 0));
            b = a + 1;
            w[size_t(a)] = 1.0;
            sum = 1.0;
        }
        // The leading zeros are skipped, so the stored weights start at slot 0 of this output.
        t.first[size_t(i)] = lo + a;
        t.count[size_t(i)] = b - a;
        float *out = t.weights.data() + size_t(i) * size_t(t.stride);
        for (int k = a; k < b; ++k)
            out[k - a] = float(w[size_t(k)] / sum);
    }
    return t;
}

// Rounds to the nearest integer and saturates, since the negative lobes can push a sum below 0 or
// above 255.
inline uint8_t Clamp(float v)
{
    const long r = std::lround(v);
    return uint8_t(r < 0 ? 0 : r > 255 ? 255 : r);
}

#if HAVE_AVX2_PATH
// The row pass with 256-bit registers, for processors that have them.
__attribute__((target("avx2,fma"))) int VerticalBlocksAvx2(const uint8_t *const *rows, const float *w, int n,
                                                            int values, uint8_t *out)
{
    int i = 0;
    // Each tap's sixteen bytes are widened into two registers of eight floats and
    // fused-multiply-added into the two sums.
    for (; i + 16 <= values; i += 16) {
        __m256 a0 = _mm256_setzero_ps(), a1 = _mm256_setzero_ps();
        for (int k = 0; k < n; ++k) {
            const __m256 wk = _mm256_set1_ps(w[k]);
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows[k] + i));
            a0 = _mm256_fmadd_ps(wk, _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(px)), a0);
            a1 = _mm256_fmadd_ps(wk, _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_srli_si128(px, 8))), a1);
        }
        const __m256i ia = _mm256_cvtps_epi32(a0), ib = _mm256_cvtps_epi32(a1);
        // Signed 32-to-16 saturation, then unsigned saturation to bytes, clamps to 0..255 as Clamp
        // does; taking the lanes low half first keeps the values in order.
        const __m128i lo = _mm_packs_epi32(_mm256_castsi256_si128(ia), _mm256_extracti128_si256(ia, 1));
        const __m128i hi = _mm_packs_epi32(_mm256_castsi256_si128(ib), _mm256_extracti128_si256(ib, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(lo, hi));
    }
    // The scalar and 128-bit loops carry on from here, covering the values left over.
    return i;
}

// Read once per output row; relaxed order is enough for a plain on/off switch.
std::atomic<bool> g_avx2Allowed{true};

bool HasAvx2()
{
    // The processor check runs once, at the first call; the flag is still read on every call.
    static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return avx2 && g_avx2Allowed.load(std::memory_order_relaxed);
}
#endif

// Output row y is a weighted sum of whole source rows: sixteen values at a
// time, their sums held in registers across the taps. rows has room for the
// taps' stride.
void VerticalRow(const uint8_t *src, int srcStride, int values, int y, uint8_t *out, const Taps &t,
                 const uint8_t **rows)
{
    const float *w = t.weights.data() + size_t(y) * size_t(t.stride);
    const int n = t.count[size_t(y)];
    // rows needs room for n pointers, and n is at most the stride.
    for (int k = 0; k < n; ++k)
        rows[k] = src + size_t(t.first[size_t(y)] + k) * size_t(srcStride);
    int i = 0;
#if HAVE_AVX2_PATH
    if (HasAvx2())
        i = VerticalBlocksAvx2(rows, w, n, values, out);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // After the AVX2 path, i already stands at the last multiple of 16, so this loop has nothing
    // left to do.
    for (; i + 16 <= values; i += 16) {
        __m128 a0 = _mm_setzero_ps(), a1 = _mm_setzero_ps(), a2 = _mm_setzero_ps(), a3 = _mm_setzero_ps();
        for (int k = 0; k < n; ++k) {
            const __m128 wk = _mm_set1_ps(w[k]);
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows[k] + i));
            // Zero-extending bytes to 16 and then 32 bits gives four groups of four floats, for
            // values 0-3, 4-7, 8-11 and 12-15.
            const __m128i lo16 = _mm_unpacklo_epi8(px, zero);
            const __m128i hi16 = _mm_unpackhi_epi8(px, zero);
            a0 = _mm_add_ps(a0, _mm_mul_ps(wk, _mm_cvtepi32_ps(_mm_unpacklo_epi16(lo16, zero))));
            a1 = _mm_add_ps(a1, _mm_mul_ps(wk, _mm_cvtepi32_ps(_mm_unpackhi_epi16(lo16, zero))));
            a2 = _mm_add_ps(a2, _mm_mul_ps(wk, _mm_cvtepi32_ps(_mm_unpacklo_epi16(hi16, zero))));
            a3 = _mm_add_ps(a3, _mm_mul_ps(wk, _mm_cvtepi32_ps(_mm_unpackhi_epi16(hi16, zero))));
        }
        const __m128i lo = _mm_packs_epi32(_mm_cvtps_epi32(a0), _mm_cvtps_epi32(a1));
        const __m128i hi = _mm_packs_epi32(_mm_cvtps_epi32(a2), _mm_cvtps_epi32(a3));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    // Handles the last values % 16 values, or every value when no vector path was built.
    for (; i < values; ++i) {
        float acc = 0;
        for (int k = 0; k < n; ++k)
            acc += w[k] * float(rows[k][i]);
        out[i] = Clamp(acc);
    }
}

// Each output pixel of a row is a weighted sum of neighbouring pixels.
template <int C>
void HorizontalRow(const uint8_t *in, uint8_t *out, int dstWidth, const Taps &t)
{
    for (int x = 0; x < dstWidth; ++x) {
        const uint8_t *p = in + size_t(t.first[size_t(x)]) * C;
        const float *w = t.weights.data() + size_t(x) * size_t(t.stride);
        const int n = t.count[size_t(x)];
#if defined(__SSE2__)
        // The four channels of a pixel fill one 32-bit word, so a single register holds all four
        // sums.
        if constexpr (C == 4) {
            const __m128i zero = _mm_setzero_si128();
            __m128 acc = _mm_setzero_ps();
            for (int k = 0; k < n; ++k, p += 4) {
                int word;
                __builtin_memcpy(&word, p, 4);
                const __m128i px = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero);
                acc = _mm_add_ps(acc, _mm_mul_ps(_mm_set1_ps(w[k]), _mm_cvtepi32_ps(px)));
            }
            const __m128i v = _mm_cvtps_epi32(acc);
            // Packing with saturation leaves four bytes clamped to 0..255.
            const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(v, v), zero));
            __builtin_memcpy(out + x * 4, &packed, 4);
            continue;
        }
#endif
        float acc[C] = {};
        for (int k = 0; k < n; ++k, p += C)
            for (int c = 0; c < C; ++c)
                acc[c] += w[k] * float(p[c]);
        for (int c = 0; c < C; ++c)
            out[x * C + c] = Clamp(acc[c]);
    }
}

template <int C>
void Resample(const uint8_t *src, int sw, int sh, int sstride, uint8_t *dst, int dw, int dh, int dstride)
{
    // Both tap tables are built once per call and shared by every row.
    const Taps tx = MakeTaps(sw, dw);
    const Taps ty = MakeTaps(sh, dh);
    // Each output row from one source-wide row: the rows first (whole rows
    // vectorise well), then its columns. One such row at a time, so a large
    // picture needs no second picture of its width beside the output.
    std::vector<uint8_t> mid(size_t(sw) * C);
    std::vector<const uint8_t *> rows(size_t(ty.stride));
    for (int y = 0; y < dh; ++y) {
        // Channels are interleaved and filtered independently, so the vertical pass treats a row
        // as sw * C plain values.
        VerticalRow(src, sstride, sw * C, y, mid.data(), ty, rows.data());
        HorizontalRow<C>(mid.data(), dst + size_t(y) * size_t(dstride), dw, tx);
    }
}

} // namespace

void SetLanczosAvx2Allowed(bool allowed)
{
#if HAVE_AVX2_PATH
    g_avx2Allowed = allowed;
#else
    (void)allowed;
#endif
}

double Lanczos3(double x)
{
    x = std::fabs(x);
    // Avoids 0/0 at the centre, where the kernel's limit is 1.
    if (x < 1e-12)
        return 1.0;
    if (x >= kSupport)
        return 0.0;
    const double px = M_PI * x;
    // Equals sinc(x)*sinc(x/3); at x = 1.5 this gives 3 * (-1) * 1 / (2.25 * pi^2), about -0.135.
    return kSupport * std::sin(px) * std::sin(px / kSupport) / (px * px);
}

bool ResampleLanczos3(const uint8_t *src, int srcWidth, int srcHeight, int srcStride, uint8_t *dst, int dstWidth,
                      int dstHeight, int dstStride, int channels)
{
    // Only the sizes and pointers are checked; strides are taken as given.
    if (!src || !dst || srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0)
        return false;
    // One instantiation per channel count, so the per-channel loops have a fixed length.
    switch (channels) {
    case 1: Resample<1>(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride); return true;
    case 2: Resample<2>(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride); return true;
    case 3: Resample<3>(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride); return true;
    case 4: Resample<4>(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride); return true;
    default: return false;
    }
}
