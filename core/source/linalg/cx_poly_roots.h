// All roots of a polynomial with complex coefficients.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// The n - 1 roots of coef[0] + coef[1]*x + ... + coef[n-1]*x^(n-1)
// (ascending), found one at a time by a damped Newton iteration and deflation;
// the last two come from the quadratic formula. Output order: the zero roots
// first, then the roots in the order they were found. Top zero coefficients
// are dropped, so roots holds degree values then. maxIter limits the
// consecutive failed trial steps while searching one root (100 serves).
// coef and roots may be the same array.
// Statuses: -20003 for n < 1, -20001 without memory, -20063 for a NaN part,
// an all-zero or a constant polynomial, -20062 when a root is not found within
// the limit, -20116 when the derivative evaluates to NaN (infinite
// coefficients). On an error the roots written so far stay in place.
errnum CxPolyRoots(const complexnum* coef, sizenum n, intnum maxIter, complexnum* roots);

}  // namespace kozeb
