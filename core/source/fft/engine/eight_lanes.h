// The eight-lane policy of the AVX-512 kernel set: eight neighbouring groups
// or blocks in one 512-bit vector. Internal linkage: included after the
// target switch of the AVX-512 kernel-set sources, so that it compiles for
// that instruction set.
#pragma once

#include <type_traits>

#include "fft/engine/four_lanes.h"
#include "fft/engine/kernel_views.h"

namespace kozeb {
namespace fft {

namespace {

typedef double DoubleOctet __attribute__((vector_size(64)));

struct EightLanes {
    using Value = DoubleOctet;
    using Narrower = FourLanes;
    static constexpr int kLanes = 8;
    template <class Lane>
    static DoubleOctet Load(const double* p, Lane lane) {
        if constexpr (kUnitLane<Lane> == 1) {
            return LoadAdjacent<DoubleOctet>(p);
        } else if constexpr (kUnitLane<Lane> == -1) {
            const DoubleOctet v = LoadAdjacent<DoubleOctet>(p - 7);
            return __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0);
        } else {
            return DoubleOctet{p[0],        p[lane],     p[2 * lane], p[3 * lane],
                               p[4 * lane], p[5 * lane], p[6 * lane], p[7 * lane]};
        }
    }
    template <class Lane>
    static void Store(double* p, Lane lane, DoubleOctet v) {
        if constexpr (kUnitLane<Lane> == 1) {
            StoreAdjacent(p, v);
        } else if constexpr (kUnitLane<Lane> == -1) {
            StoreAdjacent(p - 7, __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0));
        } else {
            for (int i = 0; i < 8; ++i) p[i * lane] = v[i];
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
    // Rows of fewer than eight values go as two halves of four lanes; a last
    // partial chunk of eight overlaps the one before it.
    template <int N, class Stride>
    static void LoadRows(const double* p, Stride rowStride, DoubleOctet* v) {
        if constexpr (N < 8) {
            DoubleQuad low[N];
            DoubleQuad high[N];
            FourLanes::LoadRows<N>(p, rowStride, low);
            FourLanes::LoadRows<N>(p + 4 * rowStride, rowStride, high);
            for (int t = 0; t < N; ++t) v[t] = Join(low[t], high[t]);
        } else {
            const auto chunk = [&](int t) {
                DoubleOctet rows[8];
                for (int r = 0; r < 8; ++r) rows[r] = LoadAdjacent<DoubleOctet>(p + r * rowStride + t);
                Transpose(rows, v + t);
            };
            int t = 0;
            for (; t + 8 <= N; t += 8) chunk(t);
            if (t < N) chunk(N - 8);
        }
    }
    template <int N>
    static void StoreRows(double* p, Index rowStride, const DoubleOctet* v) {
        if constexpr (N < 8) {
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
                for (int r = 0; r < 8; ++r) StoreAdjacent(p + r * rowStride + t, rows[r]);
            };
            int t = 0;
            for (; t + 8 <= N; t += 8) chunk(t);
            if (t < N) chunk(N - 8);
        }
    }
    static void StoreBins(double* p, DoubleOctet re, DoubleOctet im) {
        StoreAdjacent(p, __builtin_shufflevector(re, im, 0, 8, 1, 9, 2, 10, 3, 11));
        StoreAdjacent(p + 8, __builtin_shufflevector(re, im, 4, 12, 5, 13, 6, 14, 7, 15));
    }
    static void StoreConjugateBins(double* p, DoubleOctet re, DoubleOctet im) {
        const DoubleOctet negatedIm = -im;
        StoreAdjacent(p - 6, __builtin_shufflevector(re, negatedIm, 3, 11, 2, 10, 1, 9, 0, 8));     // lanes 3..0
        StoreAdjacent(p - 14, __builtin_shufflevector(re, negatedIm, 7, 15, 6, 14, 5, 13, 4, 12));  // lanes 7..4
    }
};

}  // namespace

}  // namespace fft
}  // namespace kozeb
