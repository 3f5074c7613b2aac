// Eigenvalues of a general real square matrix.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// The N eigenvalues of the row-major N-by-N matrix a (read only), without
// eigenvectors. A complex-conjugate pair comes out adjacent, the one with the
// positive imaginary part first. -20003 for N < 1, -20068 for an invalid
// element (NaN, infinite or extreme), -20001 without memory, -20062 when the
// QR iteration does not converge; on an error nothing is written.
errnum GeneralEigenValueVector(const double* a, sizenum N, complexnum* eigenvalues);

}  // namespace kozeb
