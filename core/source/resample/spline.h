// Cubic spline interpolation: second derivatives at the knots, and evaluation.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// Slopes above this value ask for a natural end (second derivative 0).
constexpr double kNaturalSplineSlope = 9.9e29;

// Fills y2[0 .. n-1] with the second derivatives of the cubic spline through
// (x[i], y[i]) by one forward and one backward sweep; d1 and dn are the end
// slopes. Abscissae need not be ordered, but neighbours must differ (-20049,
// leaving y2 partly written). A single point gets y2[0] = 0.
errnum SplineSecondDerivatives(const double* x, const double* y, sizenum n, double* y2,
                               double d1, double dn);

// The spline value at xval, from the interval that brackets it (the first or
// last interval, extended, outside the abscissae). -20049 when that interval
// has zero width, as it always has for a single point.
errnum SplineInterpolate(const double* x, const double* y, const double* y2, sizenum n,
                         double* out, double xval);

}  // namespace kozeb
