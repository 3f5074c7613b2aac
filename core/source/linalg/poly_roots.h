// Roots of a real polynomial with their multiplicities, and the companion
// matrix route to plain roots.
#pragma once

#include <cstdint>

#include "ko_zeb.h"

namespace kozeb {

// The distinct roots of c[0] + c[1]*x + ... + c[n-1]*x^(n-1) (ascending) and
// their multiplicities. roots and mult need room for n - 1 entries; *count
// receives the number of distinct roots. Complex-conjugate roots are adjacent
// and share a multiplicity; the root 0, when present, comes last. tol is the
// backward-error tolerance of the multiplicity structure (tol <= 0 selects
// 1e-10); degrees 1 and 2 are solved in closed form, each root with
// multiplicity 1 (a double root of a quadratic comes out twice).
// Statuses: -20003 for n < 1, -20063 for an invalid coefficient (NaN,
// infinite or extreme), -20111 when all coefficients are zero, -20021 for a
// constant, -20001 without memory, -20062/-20068/-20999 from the linear
// algebra. On an error nothing is written.
errnum PolyRoots(const double* c, sizenum n, double tol, complexnum* roots, int32_t* count,
                 int32_t* mult);

// The count - 1 roots of the descending polynomial c (c[0] the leading
// coefficient) as the eigenvalues of its companion matrix, in the order of
// GeneralEigenValueVector. work holds (count - 1)^2 doubles. -20006 for
// count < 2.
errnum PolyRootsCompanion(const double* c, sizenum count, complexnum* roots, double* work);

// The companion matrix of the descending polynomial c, (count - 1)^2 values,
// row-major: first row -c[i+1]/c[0], ones on the subdiagonal, zeros
// elsewhere. -20006 for count < 2.
errnum CompanionMatrix(const double* c, sizenum count, double* M);

// Makes the descending polynomial c monic: c[1 .. count-1] /= c[0], c[0] = 1.
void PolyNormalizeLeading(double* c, sizenum count);

}  // namespace kozeb
