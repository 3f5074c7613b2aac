// Definite integrals over a run of samples, and the integral of a waveform
// between two of its crossings of a level.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// The integral over the k samples x[0 .. k-1] spaced |dt| apart by an
// integration rule (0 trapezoid, 1 Simpson, 2 Simpson 3/8, 3 Boole, 4 left and
// 5 right rectangles). Simpson, Simpson 3/8 and Boole cover the intervals that
// do not fill whole steps with an opening rule of the same degree. Too few
// samples for the rule give -20008 (tested first, so an unknown rule also
// needs rule + 2 samples), an unknown rule -20061; *out is 0 on error.
errnum IntegrateRule(const floatnum* x, sizenum k, intnum rule, floatnum* out, floatnum dt);

// The integral of y (not of y - level) from the fractional sample position
// start to the position end, 0 <= start <= end <= n - 1, where y equals level
// at both ends: a trapezoid from each end to the first and last whole sample,
// and between those the rule, reduced to the highest that the whole samples
// allow (trapezoid for 2, at most Simpson for 3, at most Simpson 3/8 for 4).
errnum AreaBetweenCrossings(const floatnum* y, intnum rule, floatnum* area, floatnum dt, floatnum level,
                            floatnum start, floatnum end);

}  // namespace kozeb
