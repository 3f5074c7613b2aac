// The Kaiser window, w[j] = I0(beta sqrt(1 - (1 - 2j/n)^2)) / I0(beta), periodic.
#pragma once

#include "ko_zeb.h"
#include "window/window_element.h"

namespace kozeb {

// n <= 0: -20003. For even n the centre sample keeps its value; n = 1
// multiplies the sample by 1 / I0(beta). A NaN beta gives NaN values.
template <class E>
errnum KaiserWin(E* x, sizenum n, RealOf<E> beta);

// The resampler's entry: multiplies the first count entries of a filter table
// in place by the periodic Kaiser window of that length. Returns 0, or -20003
// when count is below 1.
errnum ApplyPeriodicKaiserWindow(double* table, sizenum count, double beta);

}  // namespace kozeb
