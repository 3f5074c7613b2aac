#include "linalg/zgemm.h"

#include <cstdint>

#include "common/status.h"
#include "linalg/complex_axpy.h"

namespace kozeb {
namespace {

// The operations on a column-major operand.
enum TransCode { kNoTrans, kTrans, kConjTrans };

// The selectors of blas_zgemm, 0 to 2, by code.
constexpr TransCode kTransCodes[] = {kNoTrans, kConjTrans, kTrans};
constexpr intnum kTransSelectors = sizeof(kTransCodes) / sizeof(kTransCodes[0]);

bool IsZero(complexnum z) { return z.re == 0.0 && z.im == 0.0; }
bool IsOne(complexnum z) { return z.re == 1.0 && z.im == 0.0; }

complexnum Mul(complexnum a, complexnum b) {
    return complexnum{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
complexnum Add(complexnum a, complexnum b) { return complexnum{a.re + b.re, a.im + b.im}; }

// Column-major element (row, col) of a matrix with leading dimension ld.
template <class T>
T& At(T* matrix, sizenum ld, sizenum row, sizenum col) {
    return matrix[static_cast<int64_t>(col) * ld + row];
}

// Element (row, col) of op(X), where X is stored column-major.
complexnum OpElement(const complexnum* X, sizenum ld, TransCode trans, sizenum row, sizenum col) {
    if (trans == kNoTrans) return At(X, ld, row, col);
    const complexnum value = At(X, ld, col, row);
    return trans == kConjTrans ? complexnum{value.re, -value.im} : value;
}

void ScaleColumn(complexnum* column, sizenum M, complexnum beta) {
    if (IsZero(beta)) {
        for (sizenum i = 0; i < M; ++i) column[i] = complexnum{0.0, 0.0};
    } else if (!IsOne(beta)) {
        for (sizenum i = 0; i < M; ++i) column[i] = Mul(beta, column[i]);
    }
}

// op(A) = A: column j of C receives (alpha*op(B)(l, j))*A(:, l) for l = 0 ..
// K-1 in order, skipping zero elements of op(B); the updates are applied a
// few columns of A per pass over C(:, j).
void ColumnUpdates(TransCode transB, sizenum M, sizenum N, sizenum K, complexnum alpha, const complexnum* A,
                   sizenum lda, const complexnum* B, sizenum ldb, complexnum beta, complexnum* C,
                   sizenum ldc) {
    for (sizenum j = 0; j < N; ++j) {
        complexnum* column = &At(C, ldc, 0, j);
        ScaleColumn(column, M, beta);
        const complexnum* columns[kMaxAxpyColumns];
        complexnum factors[kMaxAxpyColumns];
        int pending = 0;
        for (sizenum l = 0; l < K; ++l) {
            const complexnum b = OpElement(B, ldb, transB, l, j);
            if (IsZero(b)) continue;
            columns[pending] = &At(A, lda, 0, l);
            factors[pending] = Mul(alpha, b);
            if (++pending == kMaxAxpyColumns) {
                AddScaledColumns(column, M, columns, factors, pending);
                pending = 0;
            }
        }
        if (pending > 0) AddScaledColumns(column, M, columns, factors, pending);
    }
}

// op(A) = A^T or A^H: each element of C is a dot product down a column of A.
void DotProducts(TransCode transA, TransCode transB, sizenum M, sizenum N, sizenum K, complexnum alpha,
                 const complexnum* A, sizenum lda, const complexnum* B, sizenum ldb, complexnum beta,
                 complexnum* C, sizenum ldc) {
    for (sizenum j = 0; j < N; ++j) {
        for (sizenum i = 0; i < M; ++i) {
            complexnum sum{0.0, 0.0};
            for (sizenum l = 0; l < K; ++l)
                sum = Add(sum, Mul(OpElement(A, lda, transA, i, l), OpElement(B, ldb, transB, l, j)));
            complexnum& c = At(C, ldc, i, j);
            c = IsZero(beta) ? Mul(alpha, sum) : Add(Mul(alpha, sum), Mul(beta, c));
        }
    }
}

sizenum AtLeastOne(sizenum v) { return v > 1 ? v : 1; }

// The column-major kernel: op(A) is M-by-K, op(B) K-by-N, C M-by-N. A call
// with K < 0, a leading dimension below the stored rows of its operand (at
// least 1), M <= 0 or N <= 0 does nothing.
void ZgemmColMajor(TransCode transA, TransCode transB, sizenum M, sizenum N, sizenum K, complexnum alpha,
                   const complexnum* A, sizenum lda, const complexnum* B, sizenum ldb, complexnum beta,
                   complexnum* C, sizenum ldc) {
    const bool plainA = transA == kNoTrans;
    const bool plainB = transB == kNoTrans;
    const sizenum rowsA = plainA ? M : K;
    const sizenum rowsB = plainB ? K : N;
    if (K < 0 || lda < AtLeastOne(rowsA) || ldb < AtLeastOne(rowsB) || ldc < AtLeastOne(M) || M <= 0 || N <= 0)
        return;
    if ((IsZero(alpha) || K == 0) && IsOne(beta)) return;
    if (IsZero(alpha)) {
        for (sizenum j = 0; j < N; ++j) ScaleColumn(&At(C, ldc, 0, j), M, beta);
        return;
    }
    if (plainA) {
        ColumnUpdates(transB, M, N, K, alpha, A, lda, B, ldb, beta, C, ldc);
    } else {
        DotProducts(transA, transB, M, N, K, alpha, A, lda, B, ldb, beta, C, ldc);
    }
}

}  // namespace

errnum RowMajorZgemm(const complexnum* A, sizenum dimA1, sizenum dimA2, intnum transA, const complexnum* B,
                     sizenum dimB1, sizenum dimB2, intnum transB, complexnum* C, sizenum dimC1, sizenum dimC2,
                     complexnum alpha, complexnum beta) {
    if (transA < 0 || transA >= kTransSelectors || transB < 0 || transB >= kTransSelectors) return kInvalidSelection;
    const bool plainA = transA == 0;
    const bool plainB = transB == 0;
    const sizenum M = plainA ? dimA1 : dimA2;
    const sizenum K = plainA ? dimA2 : dimA1;
    const sizenum N = plainB ? dimB2 : dimB1;
    const sizenum innerB = plainB ? dimB1 : dimB2;
    // C must hold every row of the product as well as every column.
    if (dimC1 < M || dimC2 < N) return kBadDimensions;
    if (K != innerB) return kSuccess;
    // The row-major C is the column-major C^T = op(B)^T op(A)^T.
    ZgemmColMajor(kTransCodes[transB], kTransCodes[transA], N, M, K, alpha, B, dimB2, A, dimA2, beta, C, dimC2);
    return kSuccess;
}

}  // namespace kozeb
