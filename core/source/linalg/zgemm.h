// General complex multiply-add C = alpha*op(A)*op(B) + beta*C, with a
// column-major kernel behind a CBLAS-style front that also takes row-major
// operands.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// CBLAS codes of storage order and transposition.
enum CblasCode : intnum {
    kRowMajor = 101,
    kColMajor = 102,
    kNoTrans = 111,
    kTrans = 112,
    kConjTrans = 113,
};

void CxConjugate(complexnum* destination, const complexnum* source);
bool SameTransCode(intnum a, intnum b);

// The column-major kernel: op(A) is M-by-K, op(B) K-by-N, C M-by-N. A call
// with an unknown code, K < 0, a leading dimension below the stored rows of
// its operand (at least 1), M <= 0 or N <= 0 does nothing. With
// (alpha = 0 or K = 0) and beta = 1 nothing changes; alpha = 0 otherwise gives
// C = beta*C (exact zeros for beta = 0).
void ZgemmColMajor(intnum transA, intnum transB, sizenum M, sizenum N, sizenum K, complexnum alpha,
                   const complexnum* A, sizenum lda, const complexnum* B, sizenum ldb, complexnum beta,
                   complexnum* C, sizenum ldc);

// The kernel in either storage order: a row-major C is the column-major C^T
// = op(B)^T op(A)^T. Unknown orders do nothing.
void CblasZgemmOrder(intnum order, intnum transA, intnum transB, sizenum M, sizenum N, sizenum K,
                     complexnum alpha, const complexnum* A, sizenum lda, const complexnum* B, sizenum ldb,
                     complexnum beta, complexnum* C, sizenum ldc);

// The checked front: -20061 for an unknown order, transA or transB code (in
// that order); -20058 when, by the rules of the storage order, ldc, lda or ldb
// (in that order) is below the columns (row-major) or rows (column-major)
// its matrix holds.
errnum CheckedZgemm(const complexnum* A, const complexnum* B, complexnum* C, complexnum alpha,
                    complexnum beta, sizenum M, sizenum K, sizenum N, intnum transA, intnum transB,
                    sizenum lda, sizenum ldb, sizenum ldc, intnum order);

}  // namespace kozeb
