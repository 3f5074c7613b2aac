// The views through which the generated kernels read their inputs and write
// their outputs. A view fixes the addressing (strided data, a local buffer,
// a HalfComplex placement) and the lane policy: one double per value, or
// two or four neighbouring groups or blocks side by side in one vector. Each
// lane of a vector goes through exactly the arithmetic of a lone double, so
// all policies give the same results bit for bit.
//
// Everything here and in the pass templates has internal linkage: each
// kernel-table source compiles its own copy for its instruction set.
#pragma once

#include <cstring>
#include <type_traits>

#include "fft/engine/fft_plan.h"

namespace kozeb {
namespace fft {
namespace {

// Lane i of a value lies i*lane doubles after lane 0 (lane may be
// negative). The lane distance is an Index, or a std::integral_constant of
// 1 or -1 for lanes in adjacent doubles, which then move as one vector.
// Narrower is the policy for the chunks left over. The four-lane policy
// lives with the AVX kernel tables.
//
// LoadRows<N>(p, rowStride, v) fills v[t], t < N, with lane i holding
// p[i*rowStride + t]: N consecutive doubles of each of kLanes rows, loaded a
// vector per row and transposed in registers (with the rowStride given as
// the constant N, rows that follow each other, the policies may load whole
// vectors across the rows). StoreRows<N> is its inverse.
//
// StoreBins(p, re, im) writes lane i as the complex value p[2i], p[2i+1];
// StoreConjugateBins(p, re, im) writes its conjugate to p[-2i], p[-2i+1]
// (the bins of mirrored groups, which descend).

// The lanes of a vector in adjacent doubles, ascending (kUnitLane 1) or
// descending (-1); 0 for any other lane distance.
template <class Lane>
constexpr Index kUnitLane = 0;
template <Index d>
constexpr Index kUnitLane<std::integral_constant<Index, d>> = d == 1 || d == -1 ? d : 0;

// Adjacent doubles moved as one vector, explicitly: the AVX-512 kernel objects
// are compiled without GCC's straight-line vectoriser, which would otherwise
// do it.
template <class V>
inline V LoadAdjacent(const double* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class V>
inline void StoreAdjacent(double* p, V v) {
    std::memcpy(p, &v, sizeof v);
}

struct OneLane {
    using Value = double;
    static constexpr int kLanes = 1;
    template <class Lane>
    static double Load(const double* p, Lane) {
        return *p;
    }
    template <class Lane>
    static void Store(double* p, Lane, double v) {
        *p = v;
    }
    template <int N, class Stride>
    static void LoadRows(const double* p, Stride, double* v) {
        for (int t = 0; t < N; ++t) v[t] = p[t];
    }
    template <int N>
    static void StoreRows(double* p, Index, const double* v) {
        for (int t = 0; t < N; ++t) p[t] = v[t];
    }
    static void StoreBins(double* p, double re, double im) {
        p[0] = re;
        p[1] = im;
    }
    static void StoreConjugateBins(double* p, double re, double im) {
        p[0] = re;
        p[1] = -im;
    }
};

typedef double DoublePair __attribute__((vector_size(16)));

struct TwoLanes {
    using Value = DoublePair;
    using Narrower = OneLane;
    static constexpr int kLanes = 2;
    template <class Lane>
    static DoublePair Load(const double* p, Lane lane) {
        if constexpr (kUnitLane<Lane> == 1) {
            return LoadAdjacent<DoublePair>(p);
        } else if constexpr (kUnitLane<Lane> == -1) {
            const DoublePair v = LoadAdjacent<DoublePair>(p - 1);
            return __builtin_shufflevector(v, v, 1, 0);
        } else {
            return DoublePair{p[0], p[lane]};
        }
    }
    template <class Lane>
    static void Store(double* p, Lane lane, DoublePair v) {
        if constexpr (kUnitLane<Lane> == 1) {
            StoreAdjacent(p, v);
        } else if constexpr (kUnitLane<Lane> == -1) {
            StoreAdjacent(p - 1, __builtin_shufflevector(v, v, 1, 0));
        } else {
            p[0] = v[0];
            p[lane] = v[1];
        }
    }
    template <int N, class Stride>
    static void LoadRows(const double* p, Stride rowStride, DoublePair* v) {
        int t = 0;
        for (; t + 2 <= N; t += 2) {
            const DoublePair a = Load(p + t, std::integral_constant<Index, 1>{});
            const DoublePair b = Load(p + rowStride + t, std::integral_constant<Index, 1>{});
            v[t] = __builtin_shufflevector(a, b, 0, 2);
            v[t + 1] = __builtin_shufflevector(a, b, 1, 3);
        }
        if (t < N) v[t] = Load(p + t, rowStride);
    }
    template <int N>
    static void StoreRows(double* p, Index rowStride, const DoublePair* v) {
        int t = 0;
        for (; t + 2 <= N; t += 2) {
            Store(p + t, std::integral_constant<Index, 1>{}, __builtin_shufflevector(v[t], v[t + 1], 0, 2));
            Store(p + rowStride + t, std::integral_constant<Index, 1>{}, __builtin_shufflevector(v[t], v[t + 1], 1, 3));
        }
        if (t < N) Store(p + t, rowStride, v[t]);
    }
    static void StoreBins(double* p, DoublePair re, DoublePair im) {
        const std::integral_constant<Index, 1> unit;
        Store(p, unit, __builtin_shufflevector(re, im, 0, 2));
        Store(p + 2, unit, __builtin_shufflevector(re, im, 1, 3));
    }
    static void StoreConjugateBins(double* p, DoublePair re, DoublePair im) {
        const std::integral_constant<Index, 1> unit;
        const DoublePair negatedIm = -im;
        Store(p, unit, __builtin_shufflevector(re, negatedIm, 0, 2));
        Store(p - 2, unit, __builtin_shufflevector(re, negatedIm, 1, 3));
    }
};

// SplitComplex data: element j at re[j*stride], im[j*stride] (Ptr is
// const double* for inputs).
template <class L, class Ptr, class Lane = Index>
struct CxView {
    Ptr re;
    Ptr im;
    Index stride;
    Lane lane;
    typename L::Value Re(int j) const { return L::Load(re + j * stride, lane); }
    typename L::Value Im(int j) const { return L::Load(im + j * stride, lane); }
    void Re(int k, typename L::Value v) const { L::Store(re + k * stride, lane, v); }
    void Im(int k, typename L::Value v) const { L::Store(im + k * stride, lane, v); }
};

// Real data, or a HalfComplex block: element j at data[j*stride].
template <class L, class Ptr, class Lane = Index>
struct RealView {
    Ptr data;
    Index stride;
    Lane lane;
    typename L::Value Re(int j) const { return L::Load(data + j * stride, lane); }
    void Re(int k, typename L::Value v) const { L::Store(data + k * stride, lane, v); }
};

// A local buffer of real values (a HalfComplex block), stride 1.
template <class T>
struct RealBufferView {
    T* data;
    T Re(int j) const { return data[j]; }
    void Re(int k, T v) const { data[k] = v; }
};

// A local buffer of R complex values, stride 1.
template <class T>
struct BufferView {
    T* re;
    T* im;
    T Re(int j) const { return re[j]; }
    T Im(int j) const { return im[j]; }
    void Re(int k, T v) const { re[k] = v; }
    void Im(int k, T v) const { im[k] = v; }
};

// The outputs Z_q of the mirrored groups k and m-k of a real twiddle pass,
// placed as HalfComplex entries of the bins k + q*m and their mirrors:
// a[q*step] = Re Z_q and b[(R-1-q)*step] = Im Z_q for q <= (R-1)/2,
// a[q*step] = -Im Z_q and b[(R-1-q)*step] = Re Z_q above.
template <int R, class L, class LaneA, class LaneB>
struct MirroredPairView {
    double* a;
    double* b;
    Index step;
    LaneA laneA;
    LaneB laneB;
    void Re(int q, typename L::Value v) const {
        if (q <= (R - 1) / 2) {
            L::Store(a + q * step, laneA, v);
        } else {
            L::Store(b + (R - 1 - q) * step, laneB, v);
        }
    }
    void Im(int q, typename L::Value v) const {
        if (q <= (R - 1) / 2) {
            L::Store(b + (R - 1 - q) * step, laneB, v);
        } else {
            L::Store(a + q * step, laneA, -v);
        }
    }
};

}  // namespace
}  // namespace fft
}  // namespace kozeb
