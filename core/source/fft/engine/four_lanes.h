// The four-lane policy of the wider kernel sets: four neighbouring groups
// or blocks in one 256-bit vector. Internal linkage: included after the
// target switch of each kernel-set source, so that it compiles for that
// instruction set.
#pragma once

#include <type_traits>

#include "fft/engine/kernel_views.h"

namespace kozeb {
namespace fft {

namespace {

typedef double DoubleQuad __attribute__((vector_size(32)));

struct FourLanes {
    using Value = DoubleQuad;
    using Narrower = TwoLanes;
    static constexpr int kLanes = 4;
    template <class Lane>
    static DoubleQuad Load(const double* p, Lane lane) {
        return DoubleQuad{p[0], p[lane], p[2 * lane], p[3 * lane]};
    }
    template <class Lane>
    static void Store(double* p, Lane lane, DoubleQuad v) {
        p[0] = v[0];
        p[lane] = v[1];
        p[2 * lane] = v[2];
        p[3 * lane] = v[3];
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
    template <int N>
    static void LoadRows(const double* p, Index rowStride, DoubleQuad* v) {
        if constexpr (N < 4) {
            for (int t = 0; t < N; ++t) v[t] = Load(p + t, rowStride);
        } else {
            const auto chunk = [&](int t) {
                DoubleQuad rows[4];
                for (int r = 0; r < 4; ++r) rows[r] = Load(p + r * rowStride + t, std::integral_constant<Index, 1>{});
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
                for (int r = 0; r < 4; ++r) Store(p + r * rowStride + t, std::integral_constant<Index, 1>{}, rows[r]);
            };
            int t = 0;
            for (; t + 4 <= N; t += 4) chunk(t);
            if (t < N) chunk(N - 4);
        }
    }
};

// Three groups in the four lanes, the last one repeated in the fourth lane:
// a last chunk of three runs as one four-lane chunk instead of a two-lane
// and a one-lane one. Only the three real lanes are stored; every lane
// still reads only its own group.
struct ThreeOfFourLanes {
    using Value = DoubleQuad;
    static constexpr int kLanes = 3;
    template <class Lane>
    static DoubleQuad Load(const double* p, Lane lane) {
        return DoubleQuad{p[0], p[lane], p[2 * lane], p[2 * lane]};
    }
    template <class Lane>
    static void Store(double* p, Lane lane, DoubleQuad v) {
        p[0] = v[0];
        p[lane] = v[1];
        p[2 * lane] = v[2];
    }
    template <int N>
    static void LoadRows(const double* p, Index rowStride, DoubleQuad* v) {
        if constexpr (N < 4) {
            for (int t = 0; t < N; ++t) v[t] = Load(p + t, rowStride);
        } else {
            const auto chunk = [&](int t) {
                DoubleQuad rows[4];
                for (int r = 0; r < 3; ++r) {
                    rows[r] = FourLanes::Load(p + r * rowStride + t, std::integral_constant<Index, 1>{});
                }
                rows[3] = rows[2];
                FourLanes::Transpose(rows, v + t);
            };
            int t = 0;
            for (; t + 4 <= N; t += 4) chunk(t);
            if (t < N) chunk(N - 4);
        }
    }
};

}  // namespace

}  // namespace fft
}  // namespace kozeb
