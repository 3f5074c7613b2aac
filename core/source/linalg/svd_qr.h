// Singular value and QR decompositions of row-major real matrices.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// A = U*diag(S)*V^T for the m-by-n matrix A (read only), k = min(m, n), the
// singular values descending. full = 0: U is m-by-k and V n-by-k (economy);
// otherwise U is m-by-m and V n-by-n. The singular vectors are the columns.
// Statuses: -20003 for m or n below 1, -20068 for an invalid element, -20001
// without memory, -20062 when the iteration does not converge, -20999 when
// the platform routine refuses its arguments.
errnum zeSVD(const double* A, sizenum m, sizenum n, double* U, double* S, double* V, intnum full);

// A = Q*R for the m-by-n matrix A (read only), k = min(m, n), Q with
// orthonormal columns. economy != 0: Q is m-by-k and R k-by-n; otherwise Q is
// m-by-m and R m-by-n. R is upper trapezoidal, zeros below the diagonal.
// Statuses as zeSVD without -20062.
errnum zeQRWithoutPivot(const double* A, sizenum m, sizenum n, intnum economy, double* Q, double* R);

}  // namespace kozeb
