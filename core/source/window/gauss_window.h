// The Gaussian window.
#pragma once

#include "ko_zeb.h"
#include "window/window_element.h"

namespace kozeb {

// Symmetric mode (symmetric non-zero): w[i] = exp(-((i - (n-1)/2) / (sigma n))^2 / 2).
// Periodic mode: w[i] = exp(-((i - n/2) / (sigma (n+1)))^2 / 2), the first n
// values of the symmetric window of n + 1 points. A sigma of 0 or less acts as
// 0.2; a NaN sigma gives NaN values. n <= 0: -20003; n = 1 leaves x unchanged.
template <class E>
errnum GaussWin(E* x, sizenum n, intnum symmetric, RealOf<E> sigma);

}  // namespace kozeb
