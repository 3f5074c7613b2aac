// Scaling a signal by its largest magnitude.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// y = x * (1/s) with s the largest |x[i]| (a NaN never becomes s); y is a copy
// of x when s is 0. y may be x. -20003 for n <= 0 or a missing x or scale.
errnum ScaleByMaxAbs(const double* x, sizenum n, double* y, double* scale);

}  // namespace kozeb
