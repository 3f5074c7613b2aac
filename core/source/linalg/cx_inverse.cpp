/*
 * Inverts complex matrices by running LAPACK on a private work copy. Ainv is written only after
 * the last LAPACK call has succeeded, so a failure leaves it untouched, and passing A as Ainv
 * works. The general form alone scans its input for invalid values first.
 */
#include "linalg/cx_inverse.h"

#include <cstdint>
#include <cstring>

#include "common/memory.h"
#include "common/platform_math.h"
#include "common/validity.h"

namespace kozeb {
namespace {

// An aligned work copy of n*n values plus `extra`, counted in 64 bits.
errnum MakeWorkMatrix(AlignedBuffer<complexnum>* block, sizenum n, int64_t extra) {
    int64_t count = 0;
    // The size n*n + extra is checked for overflow at both steps, so a huge n ends in kNoMemory,
    // not in a block that is too small.
    if (!CheckedProduct64(n, n, &count) || __builtin_add_overflow(count, extra, &count)) return kNoMemory;
    return MakeAlignedBuffer(block, count);
}

void CopyMatrix(const complexnum* from, sizenum n, complexnum* to) {
    std::memcpy(to, from, static_cast<size_t>(n) * static_cast<size_t>(n) * sizeof(complexnum));
}

bool HasInvalidElement(const complexnum* A, sizenum n) {
    for (sizenum row = 0; row < n; ++row)
        if (HasInvalidComplex(A + static_cast<int64_t>(row) * n, n)) return true;
    return false;
}

}  // namespace

errnum CxInverseGeneral(const complexnum* A, sizenum n, complexnum* Ainv) {
    if (HasInvalidElement(A, n)) return kInvalidInputValues;
    AlignedBuffer<complexnum> block;
    Buffer<int32_t> pivots;
    if (errnum status = MakeWorkMatrix(&block, n, n); status != kSuccess) return status;
    if (errnum status = MakeBuffer(&pivots, n); status != kSuccess) return status;
    CopyMatrix(A, n, block.get());
    // The last n values of the block, past the matrix, are scratch space for Zgetri; the extra
    // argument above reserves them.
    complexnum* workspace = block.get() + static_cast<int64_t>(n) * n;
    if (platform::Zgetrf(n, n, block.get(), n, pivots.get()) != 0) return kMatrixSingular;
    if (platform::Zgetri(n, block.get(), n, pivots.get(), workspace, n) != 0) return kMatrixSingular;
    CopyMatrix(block.get(), n, Ainv);
    return kSuccess;
}

errnum CxInversePositiveDefinite(const complexnum* A, sizenum n, complexnum* Ainv) {
    AlignedBuffer<complexnum> block;
    if (errnum status = MakeWorkMatrix(&block, n, 0); status != kSuccess) return status;
    complexnum* work = block.get();
    auto at = [n](sizenum row, sizenum col) { return static_cast<int64_t>(row) * n + col; };
    // Row i is copied from its diagonal on: for n = 3, row 1 takes two values from index 4. The
    // 'L' below keeps LAPACK off the rest of work.
    for (sizenum i = 0; i < n; ++i) platform::Zcopy(n - i, A + at(i, i), 1, work + at(i, i), 1);
    if (platform::Zpotrf('L', n, work, n) != 0) return kNotPositiveDefinite;
    if (platform::Zpotri('L', n, work, n) != 0) return kMatrixSingular;
    // The work copy now holds the inverse's upper triangle (row-major); mirror
    // it below the diagonal with conjugated values.
    for (sizenum i = 0; i < n; ++i) {
        platform::Zcopy(n - i, work + at(i, i), 1, Ainv + at(i, i), 1);
        // The source runs along row i and the target down column i, hence the stride n: for n = 3
        // and i = 0, elements 1 and 2 go to 3 and 6. The last row has nothing right of its
        // diagonal.
        if (i + 1 < n) platform::Zcopy(n - i - 1, work + at(i, i + 1), 1, Ainv + at(i + 1, i), n);
    }
    // Zcopy does not conjugate, so the signs are flipped here, leaving the diagonal alone.
    for (sizenum row = 1; row < n; ++row)
        for (sizenum col = 0; col < row; ++col) Ainv[at(row, col)].im = -Ainv[at(row, col)].im;
    return kSuccess;
}

errnum CxInverseTriangular(const complexnum* A, sizenum n, bool lower, complexnum* Ainv) {
    AlignedBuffer<complexnum> block;
    if (errnum status = MakeWorkMatrix(&block, n, 0); status != kSuccess) return status;
    // Both triangles are copied because Ztrtri leaves the other one as it is, and the copy back
    // carries it into Ainv.
    CopyMatrix(A, n, block.get());
    if (platform::Ztrtri(lower ? 'U' : 'L', 'N', n, block.get(), n) != 0) return kMatrixSingular;
    CopyMatrix(block.get(), n, Ainv);
    return kSuccess;
}

}  // namespace kozeb
