// Interleaved complex values in SIMD vectors (GCC and clang vector extensions), for the
// product kernels. Every operation rounds as the scalar complex product does:
// t*x = (t.re*x.re - t.im*x.im, t.re*x.im + t.im*x.re), computed as
// (t.re, t.re)*(x.re, x.im) + (-t.im, t.im)*(x.im, x.re) without contraction.
#pragma once

#include "ko_zeb.h"

namespace kozeb::simd {

using Pair = double __attribute__((vector_size(32)));    // two complex values
using Single = double __attribute__((vector_size(16)));  // one complex value

// The lane count of a vector.
template <class V>
struct Lanes;
template <>
struct Lanes<Pair> {
    static constexpr int kCount = 4;
};
template <>
struct Lanes<Single> {
    static constexpr int kCount = 2;
};

// A complex factor t spread over a vector: (t.re, ...) and (-t.im, t.im, ...).
template <class V>
struct Factor {
    V re;
    V imSigned;
};

template <class V>
__attribute__((always_inline)) inline Factor<V> Spread(double re, double im) {
    Factor<V> f;
    for (int l = 0; l < Lanes<V>::kCount; ++l) {
        f.re[l] = re;
        f.imSigned[l] = (l & 1) ? im : -im;
    }
    return f;
}

template <class V>
__attribute__((always_inline)) inline void Load(V* v, const double* from) {
    __builtin_memcpy(v, from, sizeof(V));
}

template <class V>
__attribute__((always_inline)) inline void Store(double* to, const V* v) {
    __builtin_memcpy(to, v, sizeof(V));
}

// acc += t*x, x given with its parts swapped as well.
template <class V>
__attribute__((always_inline)) inline void AddProduct(V* acc, const Factor<V>& t, const V& x, const V& xSwapped) {
    *acc += t.re * x + t.imSigned * xSwapped;
}

// Swaps the real and imaginary part of each complex value in x.
template <class V>
__attribute__((always_inline)) inline void SwapParts(V* swapped, const V& x) {
    if constexpr (Lanes<V>::kCount == 4) {
        *swapped = __builtin_shufflevector(x, x, 1, 0, 3, 2);
    } else {
        *swapped = __builtin_shufflevector(x, x, 1, 0);
    }
}

}  // namespace kozeb::simd
