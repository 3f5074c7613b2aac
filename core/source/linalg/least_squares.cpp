/*
 * Fits x so that A*x approximates b in the weighted least-squares sense, and supplies the small
 * dense kernels the fit is built from. The solver scales the rows, factors the scaled matrix into
 * Q and R, solves R*x = Q^T*rhs and then corrects x once from the remaining residual. The forward
 * and backward triangular solves share one rule for zero pivots. A failing status from a kernel
 * ends the fit at once, so x can already hold an intermediate result by then.
 */
#include "linalg/least_squares.h"

#include <cmath>
#include <cstdint>

#include "common/memory.h"
#include "common/platform_math.h"
#include "common/status.h"
#include "linalg/svd_qr.h"

namespace kozeb {
namespace {

constexpr double kUnitRoundoff = 2.220446049250313e-16;  // 2^-52

// The largest |R_ii| of an n-by-n matrix, which stands in (times 2^-52) for
// a zero on the diagonal.
double LargestDiagonal(const double* R, int64_t n) {
    double largest = 0.0;
    for (int64_t i = 0; i < n; ++i) largest = std::fmax(largest, std::fabs(R[i * n + i]));
    return largest;
}

// With diagonals 4 and 0, the zero becomes 4 * 2^-52, about 8.9e-16, so the solves divide by a
// tiny value in proportion to the matrix.
double Pivot(double diagonal, double largest) { return diagonal != 0.0 ? diagonal : largest * kUnitRoundoff; }

// Solves R^T*y = c in place by forward substitution.
void LowerTransposedSolve(const double* R, int64_t n, double* y) {
    const double largest = LargestDiagonal(R, n);
    for (int64_t j = 0; j < n; ++j) {
        double sum = y[j];
        // Reads column j of R above the diagonal, so R^T is never formed; y[i] for i < j is
        // already solved. For R = [2 1; 0 3] and c = (4, 8), y is 2, then (8 - 2*1)/3 = 2.
        for (int64_t i = 0; i < j; ++i) sum -= y[i] * R[i * n + j];
        y[j] = sum / Pivot(R[j * n + j], largest);
    }
}

}  // namespace

// A value of -4 gets weight 0.25, which turns its error into a relative one; the two cases meet at
// |b| = 1, where both give 1.
double DefaultWeight(double b) { return std::fabs(b) > 1.0 ? 1.0 / std::fabs(b) : 1.0; }

errnum WeightedLeastSquaresQR(double* A, sizenum rows, sizenum cols, const double* b,
                              const double* weights, double* x) {
    if (rows < 1 || cols < 1 || rows < cols) return kSamplesNotPositive;
    const int64_t m = rows, n = cols;
    // One block: the weighted right-hand side, Q (then Q^T), R, the residual
    // and the correction.
    AlignedBuffer<double> block;
    if (errnum status = MakeAlignedBuffer(&block, m + m * n + n * n + m + n); status != kSuccess) return status;
    double* rhs = block.get();
    double* Q = rhs + m;
    double* R = Q + m * n;
    double* residual = R + n * n;
    double* correction = residual + m;

    // A and rhs must get the same factor per row, since the refinement below compares them again
    // in weighted form.
    for (int64_t i = 0; i < m; ++i) {
        const double w = weights != nullptr ? weights[i] : DefaultWeight(b[i]);
        rhs[i] = b[i] * w;
        for (int64_t j = 0; j < n; ++j) A[i * n + j] *= w;
    }
    if (errnum status = zeQRWithoutPivot(A, rows, cols, 1, Q, R); status != kSuccess) return status;
    // Q turns from rows-by-cols into cols-by-rows in the same storage, which is why the next call
    // swaps the two sizes.
    if (errnum status = MatrixTranspose(Q, rows, cols, nullptr); status != kSuccess) return status;
    if (errnum status = MatrixVectorProductDirect(Q, cols, rows, rhs, x); status != kSuccess) return status;
    if (errnum status = UpperTriangularSolve(R, cols, x); status != kSuccess) return status;

    // One step of iterative refinement through the normal equations with the
    // triangular factor: R^T*R*d = A^T*(b - A*x).
    if (errnum status = MatrixVectorProductDirect(A, rows, cols, x, residual); status != kSuccess) return status;
    for (int64_t i = 0; i < m; ++i) residual[i] = rhs[i] - residual[i];
    for (int64_t j = 0; j < n; ++j) {
        double sum = 0.0;
        for (int64_t i = 0; i < m; ++i) sum += A[i * n + j] * residual[i];
        correction[j] = sum;
    }
    // Because A = Q*R gives A^T*A = R^T*R, two triangular solves yield the correction without
    // another factorization.
    LowerTransposedSolve(R, n, correction);
    if (errnum status = UpperTriangularSolve(R, cols, correction); status != kSuccess) return status;
    for (int64_t j = 0; j < n; ++j) x[j] += correction[j];
    return kSuccess;
}

errnum UpperTriangularSolve(const double* R, sizenum n, double* x) {
    if (n < 1) return kSamplesNotPositive;
    const int64_t order = n;
    const double largest = LargestDiagonal(R, order);
    // The last row has nothing to its right and VectorDot rejects a length of 0, so it is solved
    // outside the loop.
    x[order - 1] = x[order - 1] / Pivot(R[(order - 1) * order + order - 1], largest);
    for (int64_t i = order - 2; i >= 0; --i) {
        double sum = 0.0;
        if (errnum status = VectorDot(R + i * order + i + 1, x + i + 1, static_cast<sizenum>(order - 1 - i), &sum);
            status != kSuccess)
            return status;
        x[i] = (x[i] - sum) / Pivot(R[i * order + i], largest);
    }
    return kSuccess;
}

errnum MatrixTranspose(double* A, sizenum rows, sizenum cols, double* out) {
    if (rows <= 0 || cols <= 0) return kSamplesNotPositive;
    const int64_t count = static_cast<int64_t>(rows) * cols;
    AlignedBuffer<double> temporary;
    double* target = out;
    if (target == nullptr) {
        // Transposing straight into A would overwrite elements not yet read, so the result is
        // built aside and copied back.
        if (errnum status = MakeAlignedBuffer(&temporary, count); status != kSuccess) return status;
        target = temporary.get();
    }
    // Column c of A (stride cols) is row c of the transpose.
    for (int64_t c = 0; c < cols; ++c) platform::Dcopy(rows, A + c, cols, target + c * rows, 1);
    if (out == nullptr) {
        for (int64_t i = 0; i < count; ++i) A[i] = target[i];
    }
    return kSuccess;
}

errnum MatrixVectorProductDirect(const double* A, sizenum rows, sizenum cols, const double* x, double* y) {
    if (rows < 0 || cols < 0) return kSamplesNegative;
    if (rows == 0 || cols == 0) return kSuccess;
    platform::DgemvRowMajor(rows, cols, A, cols, x, y);
    return kSuccess;
}

errnum VectorDot(const double* x, const double* y, sizenum n, double* out) {
    if (n < 1) return kSamplesNotPositive;
    *out = platform::Ddot(n, x, 1, y, 1);
    return kSuccess;
}

}  // namespace kozeb
