/*
 * Adds several scaled complex columns to c in one pass, loading and storing each part of c once
 * however many columns there are. AddScaledColumns turns the run-time count into a template
 * argument, AddColumns spreads the factors and walks the rows, and AddToVector applies the columns
 * in index order, which keeps the rounding of separate updates.
 */
#include "linalg/complex_axpy.h"

#include <cstdint>

#include "common/cpu_clones.h"
#include "linalg/complex_simd.h"

namespace kozeb {
namespace {

using namespace simd;

// The updates of one vector of c: two complex values, or the odd last one.
template <class V, int Count>
__attribute__((always_inline)) inline void AddToVector(double* c, int64_t i, const complexnum* const* a,
                                                      const Factor<V>* t) {
    V acc;
    Load(&acc, c + 2 * i);
    for (int q = 0; q < Count; ++q) {
        V x, swapped;
        Load(&x, reinterpret_cast<const double*>(a[q]) + 2 * i);
        SwapParts(&swapped, x);
        AddProduct(&acc, t[q], x, swapped);
    }
    // Stored after the last column has been read, so c must not overlap a column.
    Store(c + 2 * i, &acc);
}

template <int Count>
__attribute__((always_inline)) inline void AddColumns(complexnum* c, sizenum m, const complexnum* const* a,
                                                     const complexnum* t) {
    Factor<Pair> pairFactors[Count];
    Factor<Single> singleFactors[Count];
    for (int q = 0; q < Count; ++q) {
        pairFactors[q] = Spread<Pair>(t[q].re, t[q].im);
        singleFactors[q] = Spread<Single>(t[q].re, t[q].im);
    }
    double* out = reinterpret_cast<double*>(c);
    int64_t i = 0;
    for (; i + 2 <= m; i += 2) AddToVector<Pair, Count>(out, i, a, pairFactors);
    // With m = 5 the pairs cover rows 0 to 3 and this takes row 4 alone.
    if (i < m) AddToVector<Single, Count>(out, i, a, singleFactors);
}

}  // namespace

KOZEB_CPU_CLONES
void AddScaledColumns(complexnum* c, sizenum m, const complexnum* const* a, const complexnum* t, int count) {
    switch (count) {
        case 1: AddColumns<1>(c, m, a, t); break;
        case 2: AddColumns<2>(c, m, a, t); break;
        case 3: AddColumns<3>(c, m, a, t); break;
        default: AddColumns<4>(c, m, a, t); break;
    }
}

}  // namespace kozeb
