// Inverses of square complex matrices in row-major order, through LAPACK.
//
// LAPACK reads an n-by-n array column-major, so it sees the transpose of the
// caller's matrix. The transpose of the inverse is the inverse of the
// transpose, so a general inverse needs no rearranging; the Hermitian and
// triangular forms name the triangle LAPACK sees (the caller's upper triangle
// is LAPACK's lower one).
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// General matrix: -20068 for a NaN, infinite or extreme element, -20041 when
// singular. Ainv may be A.
errnum CxInverseGeneral(const complexnum* A, sizenum n, complexnum* Ainv);

// Hermitian positive definite matrix given by its upper triangle with the
// diagonal (the strict lower triangle of A is not read); Ainv receives the
// full Hermitian inverse. -20071 when not positive definite. Ainv may be A.
errnum CxInversePositiveDefinite(const complexnum* A, sizenum n, complexnum* Ainv);

// Triangular matrix with a non-unit diagonal, lower or upper; the other strict
// triangle is copied to Ainv as it is. -20041 for a zero on the diagonal.
// Ainv may be A.
errnum CxInverseTriangular(const complexnum* A, sizenum n, bool lower, complexnum* Ainv);

}  // namespace kozeb
