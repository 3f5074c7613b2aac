// The four-lane policy of the AVX kernel set (and of the narrower chunks of
// the AVX-512 one): four neighbouring groups or blocks in one 256-bit
// vector. Internal linkage: included after the target switch of each
// kernel-set source, so that it compiles for that instruction set.
#pragma once

#include <type_traits>

#include "fft/engine/kernel_views.h"

namespace kozeb {
namespace fft {

namespace {

typedef double DoubleQuad __attribute__((vector_size(32)));

// Four groups or blocks in one 256-bit vector; with kUsed = 3, three groups
// with the third repeated in the fourth lane, so that a last chunk of three
// runs as one four-lane chunk instead of a two-lane and a one-lane one. Only
// the used lanes are stored, and every lane reads only its own group.
template <int kUsed>
struct QuadLanes {
    static_assert(kUsed == 3 || kUsed == 4, "three or four lanes in use");
    using Value = DoubleQuad;
    using Narrower = TwoLanes;
    static constexpr int kLanes = kUsed;
    static constexpr int kFourth = kUsed - 1;  // the group in the fourth lane
    template <class Lane>
    static DoubleQuad Load(const double* p, Lane lane) {
        if constexpr (kUsed == 4 && kUnitLane<Lane> == 1) {
            return LoadAdjacent<DoubleQuad>(p);
        } else if constexpr (kUsed == 4 && kUnitLane<Lane> == -1) {
            const DoubleQuad v = LoadAdjacent<DoubleQuad>(p - 3);
            return __builtin_shufflevector(v, v, 3, 2, 1, 0);
        } else {
            return DoubleQuad{p[0], p[lane], p[2 * lane], p[kFourth * lane]};
        }
    }
    template <class Lane>
    static void Store(double* p, Lane lane, DoubleQuad v) {
        if constexpr (kUsed == 4 && kUnitLane<Lane> == 1) {
            StoreAdjacent(p, v);
        } else if constexpr (kUsed == 4 && kUnitLane<Lane> == -1) {
            StoreAdjacent(p - 3, __builtin_shufflevector(v, v, 3, 2, 1, 0));
        } else {
            p[0] = v[0];
            p[lane] = v[1];
            p[2 * lane] = v[2];
            if constexpr (kUsed == 4) p[3 * lane] = v[3];
        }
    }
    // Two pairs of lanes as one value, and back.
    static DoubleQuad Join(DoublePair low, DoublePair high) { return __builtin_shufflevector(low, high, 0, 1, 2, 3); }
    static void Split(DoubleQuad v, DoublePair* low, DoublePair* high) {
        *low = __builtin_shufflevector(v, v, 0, 1);
        *high = __builtin_shufflevector(v, v, 2, 3);
    }
    // A 4x4 transpose: v[t + i], lane r, from rows r, column t + i.
    static void Transpose(const DoubleQuad* rows, DoubleQuad* columns) {
        const DoubleQuad lo01 = __builtin_shufflevector(rows[0], rows[1], 0, 4, 2, 6);
        const DoubleQuad hi01 = __builtin_shufflevector(rows[0], rows[1], 1, 5, 3, 7);
        const DoubleQuad lo23 = __builtin_shufflevector(rows[2], rows[3], 0, 4, 2, 6);
        const DoubleQuad hi23 = __builtin_shufflevector(rows[2], rows[3], 1, 5, 3, 7);
        columns[0] = __builtin_shufflevector(lo01, lo23, 0, 1, 4, 5);
        columns[1] = __builtin_shufflevector(hi01, hi23, 0, 1, 4, 5);
        columns[2] = __builtin_shufflevector(lo01, lo23, 2, 3, 6, 7);
        columns[3] = __builtin_shufflevector(hi01, hi23, 2, 3, 6, 7);
    }
    // Rows of fewer than four values go lane by lane; a last partial chunk of
    // four overlaps the one before it.
    template <int N, class Stride>
    static void LoadRows(const double* p, Stride rowStride, DoubleQuad* v) {
        if constexpr (N < 4 && kUsed == 4 && std::is_same_v<Stride, std::integral_constant<Index, N>>) {
            LoadPackedRows<N>(p, v);
        } else if constexpr (N < 4) {
            for (int t = 0; t < N; ++t) v[t] = Load(p + t, rowStride);
        } else {
            const auto chunk = [&](int t) {
                DoubleQuad rows[4];
                for (int r = 0; r < kUsed; ++r) rows[r] = LoadAdjacent<DoubleQuad>(p + r * rowStride + t);
                if constexpr (kUsed < 4) rows[3] = rows[kFourth];
                Transpose(rows, v + t);
            };
            int t = 0;
            for (; t + 4 <= N; t += 4) chunk(t);
            if (t < N) chunk(N - 4);
        }
    }
    template <int N>
    static void StoreRows(double* p, Index rowStride, const DoubleQuad* v) {
        if constexpr (N < 4) {
            for (int t = 0; t < N; ++t) Store(p + t, rowStride, v[t]);
        } else {
            const auto chunk = [&](int t) {
                DoubleQuad rows[4];
                Transpose(v + t, rows);
                for (int r = 0; r < kUsed; ++r) StoreAdjacent(p + r * rowStride + t, rows[r]);
            };
            int t = 0;
            for (; t + 4 <= N; t += 4) chunk(t);
            if (t < N) chunk(N - 4);
        }
    }
    // LoadRows of four rows of N < 4 doubles that follow each other: the 4N
    // doubles load as N vectors and are dealt out to the lanes.
    template <int N>
    static void LoadPackedRows(const double* p, DoubleQuad* v) {
        const DoubleQuad a = LoadAdjacent<DoubleQuad>(p);
        if constexpr (N == 1) {
            v[0] = a;
        } else if constexpr (N == 2) {
            const DoubleQuad b = LoadAdjacent<DoubleQuad>(p + 4);
            v[0] = __builtin_shufflevector(a, b, 0, 2, 4, 6);
            v[1] = __builtin_shufflevector(a, b, 1, 3, 5, 7);
        } else {
            const DoubleQuad b = LoadAdjacent<DoubleQuad>(p + 4);
            const DoubleQuad c = LoadAdjacent<DoubleQuad>(p + 8);
            // p[t], p[t+3], p[t+6], p[t+9]: two from a and b, then c.
            v[0] = __builtin_shufflevector(__builtin_shufflevector(a, b, 0, 3, 6, 6), c, 0, 1, 2, 5);
            v[1] = __builtin_shufflevector(__builtin_shufflevector(a, b, 1, 4, 7, 7), c, 0, 1, 2, 6);
            v[2] = __builtin_shufflevector(__builtin_shufflevector(a, b, 2, 5, 5, 5), c, 0, 1, 4, 7);
        }
    }
    static void StoreBins(double* p, DoubleQuad re, DoubleQuad im) {
        const DoubleQuad low = __builtin_shufflevector(re, im, 0, 4, 1, 5);
        const DoubleQuad high = __builtin_shufflevector(re, im, 2, 6, 3, 7);
        StoreAdjacent(p, low);
        if constexpr (kUsed == 4) {
            StoreAdjacent(p + 4, high);
        } else {
            StoreAdjacent(p + 4, __builtin_shufflevector(high, high, 0, 1));
        }
    }
    static void StoreConjugateBins(double* p, DoubleQuad re, DoubleQuad im) {
        const DoubleQuad negatedIm = -im;
        const DoubleQuad low = __builtin_shufflevector(re, negatedIm, 1, 5, 0, 4);   // lanes 1, 0
        const DoubleQuad high = __builtin_shufflevector(re, negatedIm, 3, 7, 2, 6);  // lanes 3, 2
        StoreAdjacent(p - 2, low);
        if constexpr (kUsed == 4) {
            StoreAdjacent(p - 6, high);
        } else {
            StoreAdjacent(p - 4, __builtin_shufflevector(high, high, 2, 3));
        }
    }
};

using FourLanes = QuadLanes<4>;
using ThreeOfFourLanes = QuadLanes<3>;

}  // namespace

}  // namespace fft
}  // namespace kozeb
