// Exports of the complex matrix routines: range test, argument checks, worker.
#include <algorithm>

#include "common/status.h"
#include "linalg/cx_inverse.h"
#include "linalg/cx_product.h"
#include "linalg/zgemm.h"

using namespace kozeb;

namespace {

// The inverse of each matrix type, by type code.
errnum InvertGeneral(const complexnum* A, sizenum n, complexnum* D) { return CxInverseGeneral(A, n, D); }
// Fixes the lower flag so that the triangular worker fits the common signature of the table.
errnum InvertLower(const complexnum* A, sizenum n, complexnum* D) { return CxInverseTriangular(A, n, true, D); }
errnum InvertUpper(const complexnum* A, sizenum n, complexnum* D) { return CxInverseTriangular(A, n, false, D); }

// The position is the type code: 0 general, 1 positive definite, 2 lower, 3 upper. Reordering the
// entries would change what callers get.
constexpr errnum (*kInverses[])(const complexnum*, sizenum, complexnum*) = {
    InvertGeneral, CxInversePositiveDefinite, InvertLower, InvertUpper};
// Taken from the table, so the range test on type follows when an entry is added.
constexpr intnum kInverseTypes = sizeof(kInverses) / sizeof(kInverses[0]);

}  // namespace

errnum CxGenInvMatrix(complexnum* A, int64_t n, intnum type, complexnum* Ainv) {
    // Tested before n is narrowed to sizenum below.
    if (!CountsFit(n)) return kOverflow;
    if (n <= 0 || A == nullptr) return kSamplesNotPositive;
    if (type < 0 || type >= kInverseTypes) return kInvalidSelection;
    // A null Ainv asks for the inverse in place of A, which works because the workers compute in a
    // copy.
    return kInverses[type](A, static_cast<sizenum>(n), Ainv != nullptr ? Ainv : A);
}

errnum CxMatrixMul(const complexnum* A, const complexnum* B, int64_t rowsA, int64_t colsA, int64_t colsB,
                   complexnum* C) {
    if (!CountsFit(rowsA, colsA, colsB)) return kOverflow;
    // An empty matrix (a count of 0) may be NULL.
    if (ArrayMissing(A, std::min(rowsA, colsA)) || ArrayMissing(B, std::min(colsA, colsB)) ||
        ArrayMissing(C, std::min(rowsA, colsB))) {
        // The smaller count shows whether a matrix is empty: a 0 by 5 A gives 0 and may be null, a
        // 3 by 5 A gives 3 and needs an array.
        return kMissingArray;
    }
    return CxMatrixMulImpl(A, B, static_cast<sizenum>(rowsA), static_cast<sizenum>(colsA),
                           static_cast<sizenum>(colsB), C);
}

errnum blas_zgemm(const complexnum* A, int64_t dimA1, int64_t dimA2, intnum transA, const complexnum* B,
                  int64_t dimB1, int64_t dimB2, intnum transB, complexnum* C, int64_t dimC1, int64_t dimC2,
                  floatnum alphaRe, floatnum alphaIm, floatnum betaRe, floatnum betaIm) {
    if (!CountsFit(dimA1, dimA2, dimB1, dimB2, dimC1, dimC2)) return kOverflow;
    // Unlike in CxMatrixMul, a null pointer is refused here even when a dimension is 0.
    if (B == nullptr || C == nullptr || A == nullptr) return kMissingArray;
    // The transpose codes and dimensions go on without further tests, and the status comes back
    // unchanged.
    return RowMajorZgemm(A, static_cast<sizenum>(dimA1), static_cast<sizenum>(dimA2), transA, B,
                         static_cast<sizenum>(dimB1), static_cast<sizenum>(dimB2), transB, C,
                         static_cast<sizenum>(dimC1), static_cast<sizenum>(dimC2), complexnum{alphaRe, alphaIm},
                         complexnum{betaRe, betaIm});
}
