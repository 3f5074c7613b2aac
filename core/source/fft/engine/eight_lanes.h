// The eight-lane policy of the AVX-512 kernel set: eight neighbouring groups
// or blocks in one 512-bit vector. Internal linkage: included after the
// target switch of the AVX-512 kernel-set sources, so that it compiles for
// that instruction set.
#pragma once

#include <immintrin.h>

#include <type_traits>

#include "fft/engine/four_lanes.h"
#include "fft/engine/kernel_views.h"

namespace kozeb {
namespace fft {

namespace {

typedef double DoubleOctet __attribute__((vector_size(64)));

// Eight groups or blocks in one 512-bit vector; with kUsed = 7, seven groups
// with nothing in the eighth lane (a last chunk of seven, as the twiddle
// passes over a power of two of groups end in), whose unit-stride loads and
// stores are masked so that they touch only the seven. Every lane reads only
// its own group.
template <int kUsed>
struct OctetLanes {
    static_assert(kUsed == 7 || kUsed == 8, "seven or eight lanes in use");
    using Value = DoubleOctet;
    using Narrower = FourLanes;
    using SevenLanes = OctetLanes<7>;
    static constexpr int kLanes = kUsed;
    static constexpr __mmask8 kMask = static_cast<__mmask8>((1u << kUsed) - 1);
    template <class Lane>
    static DoubleOctet Load(const double* p, Lane lane) {
        if constexpr (kUnitLane<Lane> == 1) {
            if constexpr (kUsed == 8) return LoadAdjacent<DoubleOctet>(p);
            return (DoubleOctet)_mm512_maskz_loadu_pd(kMask, p);
        } else if constexpr (kUnitLane<Lane> == -1) {
            DoubleOctet v;
            if constexpr (kUsed == 8) {
                v = LoadAdjacent<DoubleOctet>(p - 7);
            } else {
                v = (DoubleOctet)_mm512_maskz_loadu_pd(static_cast<__mmask8>(kMask << (8 - kUsed)), p - 7);
            }
            return __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0);
        } else {
            DoubleOctet v{};
            for (int i = 0; i < kUsed; ++i) v[i] = p[i * lane];
            return v;
        }
    }
    template <class Lane>
    static void Store(double* p, Lane lane, DoubleOctet v) {
        if constexpr (kUnitLane<Lane> == 1) {
            if constexpr (kUsed == 8) {
                StoreAdjacent(p, v);
            } else {
                _mm512_mask_storeu_pd(p, kMask, (__m512d)v);
            }
        } else if constexpr (kUnitLane<Lane> == -1) {
            const DoubleOctet reversed = __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0);
            if constexpr (kUsed == 8) {
                StoreAdjacent(p - 7, reversed);
            } else {
                _mm512_mask_storeu_pd(p - 7, static_cast<__mmask8>(kMask << (8 - kUsed)), (__m512d)reversed);
            }
        } else {
            for (int i = 0; i < kUsed; ++i) p[i * lane] = v[i];
        }
    }
    // The four lanes of each half, and eight lanes from two halves.
    static DoubleQuad Low(DoubleOctet v) { return __builtin_shufflevector(v, v, 0, 1, 2, 3); }
    static DoubleQuad High(DoubleOctet v) { return __builtin_shufflevector(v, v, 4, 5, 6, 7); }
    static DoubleOctet Join(DoubleQuad low, DoubleQuad high) {
        return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
    }
    // An 8x8 transpose: columns[t], lane r, from rows r, column t. (Left to
    // itself, GCC calls it, and the rows go through memory.)
    __attribute__((always_inline)) static void Transpose(const DoubleOctet* rows, DoubleOctet* columns) {
        DoubleOctet pairs[8];  // two rows interleaved
        for (int r = 0; r < 8; r += 2) {
            pairs[r] = __builtin_shufflevector(rows[r], rows[r + 1], 0, 8, 2, 10, 4, 12, 6, 14);
            pairs[r + 1] = __builtin_shufflevector(rows[r], rows[r + 1], 1, 9, 3, 11, 5, 13, 7, 15);
        }
        DoubleOctet quads[8];  // columns t and t + 4 of four rows
        for (int h = 0; h < 8; h += 4) {
            quads[h] = __builtin_shufflevector(pairs[h], pairs[h + 2], 0, 1, 8, 9, 4, 5, 12, 13);
            quads[h + 1] = __builtin_shufflevector(pairs[h + 1], pairs[h + 3], 0, 1, 8, 9, 4, 5, 12, 13);
            quads[h + 2] = __builtin_shufflevector(pairs[h], pairs[h + 2], 2, 3, 10, 11, 6, 7, 14, 15);
            quads[h + 3] = __builtin_shufflevector(pairs[h + 1], pairs[h + 3], 2, 3, 10, 11, 6, 7, 14, 15);
        }
        for (int t = 0; t < 4; ++t) {
            columns[t] = __builtin_shufflevector(quads[t], quads[t + 4], 0, 1, 2, 3, 8, 9, 10, 11);
            columns[t + 4] = __builtin_shufflevector(quads[t], quads[t + 4], 4, 5, 6, 7, 12, 13, 14, 15);
        }
    }
    // Rows of fewer than eight values go as two halves of four lanes (with
    // seven lanes, lane by lane); a last partial chunk of eight overlaps the
    // one before it.
    template <int N, class Stride>
    static void LoadRows(const double* p, Stride rowStride, DoubleOctet* v) {
        if constexpr (N < 8 && kUsed < 8) {
            for (int t = 0; t < N; ++t) v[t] = Load(p + t, Index{rowStride});
        } else if constexpr (N < 8) {
            DoubleQuad low[N];
            DoubleQuad high[N];
            FourLanes::LoadRows<N>(p, rowStride, low);
            FourLanes::LoadRows<N>(p + 4 * rowStride, rowStride, high);
            for (int t = 0; t < N; ++t) v[t] = Join(low[t], high[t]);
        } else {
            const auto chunk = [&](int t) {
                DoubleOctet rows[8];
                for (int r = 0; r < kUsed; ++r) rows[r] = LoadAdjacent<DoubleOctet>(p + r * rowStride + t);
                if constexpr (kUsed < 8) rows[7] = rows[6];
                Transpose(rows, v + t);
            };
            int t = 0;
            for (; t + 8 <= N; t += 8) chunk(t);
            if (t < N) chunk(N - 8);
        }
    }
    template <int N>
    static void StoreRows(double* p, Index rowStride, const DoubleOctet* v) {
        if constexpr (N < 8 && kUsed < 8) {
            for (int t = 0; t < N; ++t) Store(p + t, rowStride, v[t]);
        } else if constexpr (N < 8) {
            DoubleQuad low[N];
            DoubleQuad high[N];
            for (int t = 0; t < N; ++t) {
                low[t] = Low(v[t]);
                high[t] = High(v[t]);
            }
            FourLanes::StoreRows<N>(p, rowStride, low);
            FourLanes::StoreRows<N>(p + 4 * rowStride, rowStride, high);
        } else {
            const auto chunk = [&](int t) {
                DoubleOctet rows[8];
                Transpose(v + t, rows);
                for (int r = 0; r < kUsed; ++r) StoreAdjacent(p + r * rowStride + t, rows[r]);
            };
            int t = 0;
            for (; t + 8 <= N; t += 8) chunk(t);
            if (t < N) chunk(N - 8);
        }
    }
    // Lanes 4.. go to the second vector of each, masked to the used lanes.
    static constexpr __mmask8 kHighBins = static_cast<__mmask8>((1u << (2 * (kUsed - 4))) - 1);
    static void StoreBins(double* p, DoubleOctet re, DoubleOctet im) {
        StoreAdjacent(p, __builtin_shufflevector(re, im, 0, 8, 1, 9, 2, 10, 3, 11));
        const DoubleOctet high = __builtin_shufflevector(re, im, 4, 12, 5, 13, 6, 14, 7, 15);
        if constexpr (kUsed == 8) {
            StoreAdjacent(p + 8, high);
        } else {
            _mm512_mask_storeu_pd(p + 8, kHighBins, (__m512d)high);
        }
    }
    static void StoreConjugateBins(double* p, DoubleOctet re, DoubleOctet im) {
        const DoubleOctet negatedIm = -im;
        StoreAdjacent(p - 6, __builtin_shufflevector(re, negatedIm, 3, 11, 2, 10, 1, 9, 0, 8));  // lanes 3..0
        const DoubleOctet high = __builtin_shufflevector(re, negatedIm, 7, 15, 6, 14, 5, 13, 4, 12);  // lanes 7..4
        if constexpr (kUsed == 8) {
            StoreAdjacent(p - 14, high);
        } else {
            _mm512_mask_storeu_pd(p - 14, static_cast<__mmask8>(kHighBins << (8 - 2 * (kUsed - 4))), (__m512d)high);
        }
    }
};

using EightLanes = OctetLanes<8>;

}  // namespace

}  // namespace fft
}  // namespace kozeb
