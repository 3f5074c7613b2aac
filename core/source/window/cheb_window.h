// The Dolph-Chebyshev window: equal side lobes at a given ratio below the main
// lobe. The values come from samples of a Chebyshev polynomial in the
// frequency domain, turned into time with the library's own inverse FFT; they
// are always computed in double precision and shared by the four element types.
#pragma once

#include <cstdint>

#include "ko_zeb.h"
#include "window/window_element.h"

struct FFTTable;

namespace kozeb {

// Applies the window to x in place: the symmetric window of n points when
// symmetric is non-zero, else the periodic form (the first n values of the
// symmetric window of n + 1 points). ratio is the linear main-lobe to side-lobe
// ratio (1000 for 60 dB); a ratio below 1 acts as 1, a NaN ratio gives NaN
// values. n <= 0: -20003; n = 1 leaves x unchanged; -20001 when work memory
// or a plan cannot be had.
template <class E>
errnum ChebWin(E* x, sizenum n, intnum symmetric, RealOf<E> ratio);

// Writes the N >= 2 window values, not yet normalised, into w and their largest
// value into maxOut (-infinity on failure). A plan of the plan cache is
// requested and released within the call.
errnum ChebWinValues(double* w, double* maxOut, int64_t N, double ratio);

// The orthonormal DCT-III of K values:
// y[j] = sqrt(1/K) v[0] + sqrt(2/K) sum_{m=1}^{K-1} v[m] cos(pi m (2j + 1) / (2K)).
// work holds 4K doubles; plan has length K for even K and 2K for odd K.
// K <= 0: -20003; a transform failure returns its status.
errnum EvenCosineTransform(const double* v, double* y, int64_t inStride, int64_t outStride, sizenum K,
                           double* work, const FFTTable* plan);

}  // namespace kozeb
