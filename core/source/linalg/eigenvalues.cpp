#include "linalg/eigenvalues.h"

#include <cstdint>

#include "common/memory.h"
#include "common/platform_math.h"
#include "common/validity.h"

namespace kozeb {

errnum GeneralEigenValueVector(const double* a, sizenum N, complexnum* eigenvalues) {
    if (N < 1) return kSamplesNotPositive;
    const int64_t order = N;
    for (int64_t row = 0; row < order; ++row)
        if (HasInvalidReal(a + row * order, N)) return kInvalidInputValues;

    // One block: the work area (4N), the matrix copy (N^2), the real and the
    // imaginary parts (N each).
    AlignedBuffer<double> block;
    if (errnum status = MakeAlignedBuffer(&block, order * (order + 2) + 4 * order); status != kSuccess)
        return status;
    double* work = block.get();
    double* matrix = work + 4 * order;
    double* realParts = matrix + order * order;
    double* imagParts = realParts + order;
    for (int64_t i = 0; i < order * order; ++i) matrix[i] = a[i];

    // The column-major routine sees the transpose, which has the same
    // eigenvalues.
    const int32_t info = platform::Dgeev(N, matrix, N, realParts, imagParts, work, 4 * N);
    if (info > 0) return kIterationLimit;
    if (info < 0) return kAlgorithmFailure;
    platform::Dcopy(N, realParts, 1, &eigenvalues[0].re, 2);
    platform::Dcopy(N, imagParts, 1, &eigenvalues[0].im, 2);
    return kSuccess;
}

}  // namespace kozeb
