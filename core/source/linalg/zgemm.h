// General complex multiply-add C = alpha*op(A)*op(B) + beta*C on row-major
// matrices: the worker of blas_zgemm.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// A is dimA1-by-dimA2, B dimB1-by-dimB2 and C dimC1-by-dimC2; op is selected
// by transA and transB: 0 none, 1 conjugate transpose, 2 transpose. -20061 for
// another selector; -20058 when C has fewer rows or columns than the product.
// Operands whose inner dimensions differ leave C as it is (status 0), as do
// empty ones; (alpha = 0 or an inner dimension of 0) with beta = 1 changes
// nothing, and alpha = 0 otherwise gives C = beta*C (exact zeros for beta = 0).
errnum RowMajorZgemm(const complexnum* A, sizenum dimA1, sizenum dimA2, intnum transA, const complexnum* B,
                     sizenum dimB1, sizenum dimB2, intnum transB, complexnum* C, sizenum dimC1, sizenum dimC2,
                     complexnum alpha, complexnum beta);

}  // namespace kozeb
