#include "linalg/svd_qr.h"

#include <climits>
#include <cstdint>

#include "common/memory.h"
#include "common/platform_math.h"
#include "common/status.h"
#include "common/validity.h"
#include "linalg/least_squares.h"

namespace kozeb {
namespace {

bool HasInvalidElement(const double* A, int64_t rows, sizenum cols) {
    for (int64_t row = 0; row < rows; ++row)
        if (HasInvalidReal(A + row * cols, cols)) return true;
    return false;
}

// The optimal workspace that a query reported, as a count the routines take.
errnum WorkspaceFromQuery(double reported, int32_t* lwork) {
    if (!(reported >= 1.0)) reported = 1.0;
    if (reported > static_cast<double>(INT32_MAX)) return kNoMemory;
    *lwork = static_cast<int32_t>(reported);
    return kSuccess;
}

}  // namespace

errnum zeSVD(const double* A, sizenum m, sizenum n, double* U, double* S, double* V, intnum full) {
    if (m <= 0 || n <= 0) return kSamplesNotPositive;
    if (HasInvalidElement(A, m, n)) return kInvalidInputValues;
    const int64_t rows = m, cols = n;
    const int64_t k = rows < cols ? rows : cols;
    const char job = full == 0 ? 'S' : 'A';
    // The row-major m-by-n array is the column-major n-by-m matrix A^T; its
    // decomposition A^T = U'*S*V'^T gives U = V' and V = U'.
    const int64_t uCols = full == 0 ? k : cols;  // columns of U' (n rows)
    const int64_t vtRows = full == 0 ? k : rows;  // rows of V'^T (m columns)

    AlignedBuffer<double> matrix, factors;
    Buffer<int32_t> iwork;
    if (errnum status = MakeAlignedBuffer(&matrix, rows * cols); status != kSuccess) return status;
    if (errnum status = MakeAlignedBuffer(&factors, cols * uCols + k + vtRows * rows); status != kSuccess)
        return status;
    if (errnum status = MakeBuffer(&iwork, 8 * k); status != kSuccess) return status;
    for (int64_t i = 0; i < rows * cols; ++i) matrix[i] = A[i];
    double* uPrime = factors.get();
    double* sigma = uPrime + cols * uCols;
    double* vtPrime = sigma + k;
    const int32_t ldvt = static_cast<int32_t>(vtRows);

    double query = 0.0;
    if (platform::Dgesdd(job, n, m, matrix.get(), n, sigma, uPrime, n, vtPrime, ldvt, &query, -1,
                         iwork.get()) != 0)
        return kAlgorithmFailure;
    int32_t lwork = 0;
    if (errnum status = WorkspaceFromQuery(query, &lwork); status != kSuccess) return status;
    AlignedBuffer<double> work;
    if (errnum status = MakeAlignedBuffer(&work, lwork); status != kSuccess) return status;
    const int32_t info = platform::Dgesdd(job, n, m, matrix.get(), n, sigma, uPrime, n, vtPrime, ldvt,
                                          work.get(), lwork, iwork.get());
    if (info > 0) return kIterationLimit;
    if (info < 0) return kAlgorithmFailure;

    for (int64_t i = 0; i < k; ++i) S[i] = sigma[i];
    // V'^T, column-major vtRows-by-m, read row-major is V' (m-by-vtRows).
    for (int64_t i = 0; i < rows * vtRows; ++i) U[i] = vtPrime[i];
    // U', column-major n-by-uCols, read row-major is U'^T (uCols-by-n).
    return MatrixTranspose(uPrime, static_cast<sizenum>(uCols), n, V);
}

errnum zeQRWithoutPivot(const double* A, sizenum m, sizenum n, intnum economy, double* Q, double* R) {
    if (m < 1 || n < 1) return kSamplesNotPositive;
    if (HasInvalidElement(A, m, n)) return kInvalidInputValues;
    const int64_t rows = m, cols = n;
    const int64_t k = rows < cols ? rows : cols;
    const int64_t qCols = economy != 0 ? k : rows;
    // The row-major m-by-n array, with a leading dimension of at least the
    // rows of the generated factor, is the column-major matrix A^T
    // (n-by-m). Its LQ factorisation A^T = L*Qlq gives A = Qlq^T * L^T:
    // R = L^T and Q = Qlq^T.
    const int64_t ld = cols > qCols ? cols : qCols;
    AlignedBuffer<double> matrix, tau;
    if (errnum status = MakeAlignedBuffer(&matrix, ld * rows); status != kSuccess) return status;
    if (errnum status = MakeAlignedBuffer(&tau, k); status != kSuccess) return status;
    for (int64_t row = 0; row < rows; ++row) platform::Dcopy(n, A + row * cols, 1, matrix.get() + row * ld, 1);
    const int32_t lda = static_cast<int32_t>(ld);

    double query = 0.0;
    if (platform::Dgelqf(n, m, matrix.get(), lda, tau.get(), &query, -1) != 0) return kAlgorithmFailure;
    int32_t lwork = 0;
    if (errnum status = WorkspaceFromQuery(query, &lwork); status != kSuccess) return status;
    AlignedBuffer<double> work;
    if (errnum status = MakeAlignedBuffer(&work, lwork); status != kSuccess) return status;
    if (platform::Dgelqf(n, m, matrix.get(), lda, tau.get(), work.get(), lwork) != 0) return kAlgorithmFailure;

    // R: the first k rows of the block from the diagonal on (L^T), zeros
    // elsewhere; the rows below k of a full R are zero.
    for (int64_t row = 0; row < rows && row < qCols; ++row) {
        for (int64_t col = 0; col < cols; ++col)
            R[row * cols + col] = (row < k && col >= row) ? matrix[row * ld + col] : 0.0;
    }

    const int32_t qRows = static_cast<int32_t>(qCols);
    if (platform::Dorglq(qRows, m, static_cast<int32_t>(k), matrix.get(), lda, tau.get(), &query, -1) != 0)
        return kAlgorithmFailure;
    if (errnum status = WorkspaceFromQuery(query, &lwork); status != kSuccess) return status;
    if (errnum status = MakeAlignedBuffer(&work, lwork); status != kSuccess) return status;
    if (platform::Dorglq(qRows, m, static_cast<int32_t>(k), matrix.get(), lda, tau.get(), work.get(), lwork) != 0)
        return kAlgorithmFailure;
    // Qlq (column-major qCols-by-m, leading dimension ld): row r of the block
    // holds Qlq(0 .. qCols-1, r), which is row r of Q.
    for (int64_t row = 0; row < rows; ++row) platform::Dcopy(qRows, matrix.get() + row * ld, 1, Q + row * qCols, 1);
    return kSuccess;
}

}  // namespace kozeb
