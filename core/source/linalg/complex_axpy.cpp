#include "linalg/complex_axpy.h"

#include <cstdint>

namespace kozeb {
namespace {

using Pair = double __attribute__((vector_size(32)));    // two complex values
using Single = double __attribute__((vector_size(16)));  // one complex value
using PairMask = long long __attribute__((vector_size(32)));
using SingleMask = long long __attribute__((vector_size(16)));

// t*a for vectors of complex a: (t.re, t.re)*(a.re, a.im) + (-t.im, t.im)*(a.im, a.re).
template <int Count>
__attribute__((always_inline)) inline void AddColumns(complexnum* c, sizenum m, const complexnum* const* a,
                                                     const complexnum* t) {
    const PairMask swapPair = {1, 0, 3, 2};
    const SingleMask swapSingle = {1, 0};
    Pair re[Count], im[Count];
    for (int q = 0; q < Count; ++q) {
        re[q] = Pair{t[q].re, t[q].re, t[q].re, t[q].re};
        im[q] = Pair{-t[q].im, t[q].im, -t[q].im, t[q].im};
    }
    double* out = reinterpret_cast<double*>(c);
    int64_t i = 0;
    for (; i + 2 <= m; i += 2) {
        Pair acc;
        __builtin_memcpy(&acc, out + 2 * i, sizeof acc);
        for (int q = 0; q < Count; ++q) {
            Pair x;
            __builtin_memcpy(&x, reinterpret_cast<const double*>(a[q]) + 2 * i, sizeof x);
            acc += re[q] * x + im[q] * __builtin_shuffle(x, swapPair);
        }
        __builtin_memcpy(out + 2 * i, &acc, sizeof acc);
    }
    if (i < m) {
        Single acc;
        __builtin_memcpy(&acc, out + 2 * i, sizeof acc);
        for (int q = 0; q < Count; ++q) {
            Single x;
            __builtin_memcpy(&x, reinterpret_cast<const double*>(a[q]) + 2 * i, sizeof x);
            const Single tRe = {t[q].re, t[q].re}, tIm = {-t[q].im, t[q].im};
            acc += tRe * x + tIm * __builtin_shuffle(x, swapSingle);
        }
        __builtin_memcpy(out + 2 * i, &acc, sizeof acc);
    }
}

}  // namespace

__attribute__((target_clones("arch=x86-64-v3", "default")))
void AddScaledColumns(complexnum* c, sizenum m, const complexnum* const* a, const complexnum* t, int count) {
    switch (count) {
        case 1: AddColumns<1>(c, m, a, t); break;
        case 2: AddColumns<2>(c, m, a, t); break;
        case 3: AddColumns<3>(c, m, a, t); break;
        default: AddColumns<4>(c, m, a, t); break;
    }
}

}  // namespace kozeb
