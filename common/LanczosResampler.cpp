#include "LanczosResampler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kSupport = 3.0;
constexpr int kPrecision = 22;  // fixed-point bits of the filter weights

// Filter taps of every output position along one axis.
struct Taps
{
    std::vector<int> first;    // first source index of each output
    std::vector<int> count;    // taps of each output
    std::vector<int32_t> weights;  // count[i] weights of output i, at i * stride
    int stride = 0;
};

Taps MakeTaps(int srcSize, int dstSize)
{
    const double ratio = double(srcSize) / double(dstSize);
    const double scale = std::max(1.0, ratio);  // widen the filter when shrinking
    const double support = kSupport * scale;
    Taps t;
    t.stride = int(std::ceil(support)) * 2 + 1;
    t.first.resize(size_t(dstSize));
    t.count.resize(size_t(dstSize));
    t.weights.assign(size_t(dstSize) * size_t(t.stride), 0);
    std::vector<double> w(size_t(t.stride));
    for (int i = 0; i < dstSize; ++i) {
        const double center = (i + 0.5) * ratio;
        int lo = int(std::floor(center - support));
        int hi = int(std::ceil(center + support));
        lo = std::max(lo, 0);
        hi = std::min(hi, srcSize);
        int n = hi - lo;
        if (n > t.stride)
            n = t.stride;
        double sum = 0;
        for (int k = 0; k < n; ++k) {
            w[size_t(k)] = Lanczos3((lo + k + 0.5 - center) / scale);
            sum += w[size_t(k)];
        }
        // Drop zero weights at both ends so the inner loops stay short.
        int a = 0, b = n;
        while (a < b && w[size_t(a)] == 0.0)
            ++a;
        while (b > a && w[size_t(b - 1)] == 0.0)
            --b;
        if (a == b) {  // degenerate: take the nearest pixel
            a = std::clamp(int(center) - lo, 0, std::max(n - 1, 0));
            b = a + 1;
            w[size_t(a)] = 1.0;
            sum = 1.0;
        }
        t.first[size_t(i)] = lo + a;
        t.count[size_t(i)] = b - a;
        int32_t *out = t.weights.data() + size_t(i) * size_t(t.stride);
        for (int k = a; k < b; ++k)
            out[k - a] = int32_t(std::lround(w[size_t(k)] / sum * double(1 << kPrecision)));
    }
    return t;
}

inline uint8_t Clamp8(int32_t acc)
{
    const int32_t v = (acc + (1 << (kPrecision - 1))) >> kPrecision;
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

template <int C>
void Horizontal(const uint8_t *src, int srcStride, int rows, uint8_t *dst, int dstWidth, int dstStride,
                const Taps &t)
{
    for (int y = 0; y < rows; ++y) {
        const uint8_t *in = src + size_t(y) * size_t(srcStride);
        uint8_t *out = dst + size_t(y) * size_t(dstStride);
        for (int x = 0; x < dstWidth; ++x) {
            const uint8_t *p = in + size_t(t.first[size_t(x)]) * C;
            const int32_t *w = t.weights.data() + size_t(x) * size_t(t.stride);
            const int n = t.count[size_t(x)];
            int32_t acc[C] = {};
            for (int k = 0; k < n; ++k, p += C)
                for (int c = 0; c < C; ++c)
                    acc[c] += w[k] * int32_t(p[c]);
            for (int c = 0; c < C; ++c)
                out[x * C + c] = Clamp8(acc[c]);
        }
    }
}

template <int C>
void Vertical(const uint8_t *src, int srcStride, int width, uint8_t *dst, int dstHeight, int dstStride,
              const Taps &t)
{
    const int values = width * C;
    std::vector<int32_t> acc(static_cast<size_t>(values));
    for (int y = 0; y < dstHeight; ++y) {
        std::fill(acc.begin(), acc.end(), 0);
        const int32_t *w = t.weights.data() + size_t(y) * size_t(t.stride);
        const int n = t.count[size_t(y)];
        for (int k = 0; k < n; ++k) {
            const uint8_t *row = src + size_t(t.first[size_t(y)] + k) * size_t(srcStride);
            const int32_t wk = w[k];
            for (int i = 0; i < values; ++i)
                acc[size_t(i)] += wk * int32_t(row[i]);
        }
        uint8_t *out = dst + size_t(y) * size_t(dstStride);
        for (int i = 0; i < values; ++i)
            out[i] = Clamp8(acc[size_t(i)]);
    }
}

template <int C>
void Resample(const uint8_t *src, int sw, int sh, int sstride, uint8_t *dst, int dw, int dh, int dstride)
{
    const Taps tx = MakeTaps(sw, dw);
    const Taps ty = MakeTaps(sh, dh);
    // Only the source rows that some output row reads go through the first pass.
    const int rowFirst = ty.first.front();
    const int rowEnd = ty.first.back() + ty.count.back();
    const int rows = rowEnd - rowFirst;
    const int midStride = dw * C;
    std::vector<uint8_t> mid(size_t(midStride) * size_t(rows));
    Horizontal<C>(src + size_t(rowFirst) * size_t(sstride), sstride, rows, mid.data(), dw, midStride, tx);
    Taps shifted = ty;
    for (int &f : shifted.first)
        f -= rowFirst;
    Vertical<C>(mid.data(), midStride, dw, dst, dh, dstride, shifted);
}

} // namespace

double Lanczos3(double x)
{
    x = std::fabs(x);
    if (x < 1e-12)
        return 1.0;
    if (x >= kSupport)
        return 0.0;
    const double px = M_PI * x;
    return kSupport * std::sin(px) * std::sin(px / kSupport) / (px * px);
}

bool ResampleLanczos3(const uint8_t *src, int srcWidth, int srcHeight, int srcStride, uint8_t *dst, int dstWidth,
                      int dstHeight, int dstStride, int channels)
{
    if (!src || !dst || srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0)
        return false;
    switch (channels) {
    case 1: Resample<1>(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride); return true;
    case 2: Resample<2>(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride); return true;
    case 3: Resample<3>(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride); return true;
    case 4: Resample<4>(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride); return true;
    default: return false;
    }
}
