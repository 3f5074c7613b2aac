#include "linalg/zgemm.h"

#include <cstdint>

#include "common/status.h"
#include "linalg/complex_axpy.h"

namespace kozeb {
namespace {

bool IsZero(complexnum z) { return z.re == 0.0 && z.im == 0.0; }
bool IsOne(complexnum z) { return z.re == 1.0 && z.im == 0.0; }

complexnum Mul(complexnum a, complexnum b) {
    return complexnum{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
complexnum Add(complexnum a, complexnum b) { return complexnum{a.re + b.re, a.im + b.im}; }

bool IsTransCode(intnum code) {
    return SameTransCode(code, kNoTrans) || SameTransCode(code, kTrans) || SameTransCode(code, kConjTrans);
}

// Column-major element (row, col) of a matrix with leading dimension ld.
template <class T>
T& At(T* matrix, sizenum ld, sizenum row, sizenum col) {
    return matrix[static_cast<int64_t>(col) * ld + row];
}

// Element (row, col) of op(X), where X is stored column-major.
complexnum OpElement(const complexnum* X, sizenum ld, intnum trans, sizenum row, sizenum col) {
    if (SameTransCode(trans, kNoTrans)) return At(X, ld, row, col);
    complexnum value = At(X, ld, col, row);
    if (SameTransCode(trans, kConjTrans)) CxConjugate(&value, &value);
    return value;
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
void ColumnUpdates(intnum transB, sizenum M, sizenum N, sizenum K, complexnum alpha, const complexnum* A,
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
void DotProducts(intnum transA, intnum transB, sizenum M, sizenum N, sizenum K, complexnum alpha,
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

}  // namespace

void CxConjugate(complexnum* destination, const complexnum* source) {
    *destination = complexnum{source->re, -source->im};
}

bool SameTransCode(intnum a, intnum b) { return a == b; }

void ZgemmColMajor(intnum transA, intnum transB, sizenum M, sizenum N, sizenum K, complexnum alpha,
                   const complexnum* A, sizenum lda, const complexnum* B, sizenum ldb, complexnum beta,
                   complexnum* C, sizenum ldc) {
    const bool plainA = SameTransCode(transA, kNoTrans);
    const bool plainB = SameTransCode(transB, kNoTrans);
    const sizenum rowsA = plainA ? M : K;
    const sizenum rowsB = plainB ? K : N;
    if (!IsTransCode(transA) || !IsTransCode(transB) || K < 0 || lda < AtLeastOne(rowsA) ||
        ldb < AtLeastOne(rowsB) || ldc < AtLeastOne(M) || M <= 0 || N <= 0)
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

void CblasZgemmOrder(intnum order, intnum transA, intnum transB, sizenum M, sizenum N, sizenum K,
                     complexnum alpha, const complexnum* A, sizenum lda, const complexnum* B, sizenum ldb,
                     complexnum beta, complexnum* C, sizenum ldc) {
    if (order == kColMajor) {
        ZgemmColMajor(transA, transB, M, N, K, alpha, A, lda, B, ldb, beta, C, ldc);
    } else if (order == kRowMajor) {
        ZgemmColMajor(transB, transA, N, M, K, alpha, B, ldb, A, lda, beta, C, ldc);
    }
}

errnum CheckedZgemm(const complexnum* A, const complexnum* B, complexnum* C, complexnum alpha,
                    complexnum beta, sizenum M, sizenum K, sizenum N, intnum transA, intnum transB,
                    sizenum lda, sizenum ldb, sizenum ldc, intnum order) {
    if ((order != kRowMajor && order != kColMajor) || !IsTransCode(transA) || !IsTransCode(transB))
        return kInvalidSelection;
    const bool plainA = SameTransCode(transA, kNoTrans);
    const bool plainB = SameTransCode(transB, kNoTrans);
    // Row-major: a leading dimension counts the columns a matrix stores;
    // column-major: the rows.
    const bool rowMajor = order == kRowMajor;
    const sizenum storedA = rowMajor ? (plainA ? K : M) : (plainA ? M : K);
    const sizenum storedB = rowMajor ? (plainB ? N : K) : (plainB ? K : N);
    const sizenum storedC = rowMajor ? N : M;
    if (ldc < storedC || lda < storedA || ldb < storedB) return kBadDimensions;
    CblasZgemmOrder(order, transA, transB, M, N, K, alpha, A, lda, B, ldb, beta, C, ldc);
    return kSuccess;
}

}  // namespace kozeb
