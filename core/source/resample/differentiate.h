// Derivatives of uniformly spaced samples by difference formulas.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// The methods by code: 0 central (x[i+1] - x[i-1]) / 2dt, 1 four-point
// (x[i-2] - 8x[i-1] + 8x[i+1] - x[i+2]) / 12dt, 2 forward (x[i+1] - x[i]) / dt,
// 3 backward (x[i] - x[i-1]) / dt.

// Applies the method's formula at every index of x[0 .. m-1] (m >= 1);
// before[0], before[1] stand for x[-2], x[-1] and after[0], after[1] for
// x[m], x[m+1]. out may be x.
void DifferentiateSamples(const double* x, sizenum m, const double before[2], const double after[2],
                          intnum method, double* out, double dt);

// The whole derivative: boundary values from init and final where the caller
// gives them (nInit, nFinal >= 1), one-sided differences at the ends
// otherwise. out NULL writes over x. Checks, in order: n <= 0 or a missing
// array (-20003, nothing written), dt <= 0 (-20016, out cleared when given),
// the method (-20061) and the sample count (-20008), both of which clear the
// output, x itself when out is NULL.
errnum DifferentiateSignal(double* x, sizenum n, intnum method, const double* init, sizenum nInit,
                           const double* final, sizenum nFinal, double* out, double dt);

}  // namespace kozeb
