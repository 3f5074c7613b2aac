// Small dense kernels of the polynomial root finder: weighted least squares
// by QR with one step of iterative refinement, triangular solution,
// transposition, matrix-vector product and dot product. Matrices are
// row-major.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// The weight of a value: 1/|b| when |b| > 1, else 1.
double DefaultWeight(double b);

// x (cols values) minimising || W*(A*x - b) || for rows >= cols, W the
// diagonal of weights (NULL: the default weights of b). The rows of A are
// scaled by the weights in place. A zero on R's diagonal is replaced by
// max|R_ii| * 2^-52. Returns 0 or the status of the failing step.
errnum WeightedLeastSquaresQR(double* A, sizenum rows, sizenum cols, const double* b,
                              const double* weights, double* x);

// Solves R*x = rhs in place for the upper triangle of the n-by-n matrix R; a
// zero diagonal element is replaced by max|R_ii| * 2^-52.
errnum UpperTriangularSolve(const double* R, sizenum n, double* x);

// out (cols-by-rows) = A^T; out NULL transposes A in place (through a
// temporary block). -20003 for rows or cols below 1, -20001 without memory.
errnum MatrixTranspose(double* A, sizenum rows, sizenum cols, double* out);

// y = A*x. -20004 for a negative size; nothing is written for a zero size.
errnum MatrixVectorProductDirect(const double* A, sizenum rows, sizenum cols, const double* x,
                                 double* y);

// *out = x . y over n values; -20003 for n < 1.
errnum VectorDot(const double* x, const double* y, sizenum n, double* out);

}  // namespace kozeb
