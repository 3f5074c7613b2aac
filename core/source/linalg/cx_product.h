// The plain product of two row-major complex matrices.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// C = A*B for A rowsA-by-colsA and B colsA-by-colsB; C must not overlap A or
// B. Every C(i, j) is accumulated from 0 over k = 0 .. colsA-1 in order, with
// Re += a.re*b.re - a.im*b.im and Im += a.re*b.im + b.re*a.im. -20004 for a
// negative count; nothing is written when rowsA or colsB is 0; colsA = 0
// fills C with quiet NaNs.
errnum CxMatrixProduct(const complexnum* A, const complexnum* B, sizenum rowsA, sizenum colsA,
                       sizenum colsB, complexnum* C);

errnum CxMatrixMulImpl(const complexnum* A, const complexnum* B, sizenum rowsA, sizenum colsA,
                       sizenum colsB, complexnum* C);

}  // namespace kozeb
