/*
 * Copies, reverses and sorts arrays in caller-owned memory; the copy and the reversal reject
 * counts below 1, while the sort accepts them and does nothing.
 */
#include "common/arrays.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/status.h"

namespace kozeb {

errnum CopyArray(const double* src, sizenum n, double* dst) {
    if (n <= 0) return kSamplesNotPositive;
    std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(double));
    return kSuccess;
}

errnum ReverseArray(double* src, sizenum n, double* dst) {
    if (n < 1) return kSamplesNotPositive;
    if (dst && dst != src) {
        for (sizenum i = 0; i < n; ++i) dst[i] = src[n - 1 - i];
    } else {
        // Stopping at n / 2 leaves an odd middle element alone: n = 5 swaps 0 with 4 and 1 with 3.
        for (sizenum i = 0; i < n / 2; ++i) std::swap(src[i], src[n - 1 - i]);
    }
    return kSuccess;
}

errnum SortArray(void* items, sizenum count, size_t itemSize,
                 int (*compare)(const void*, const void*)) {
    if (count > 1) std::qsort(items, static_cast<size_t>(count), itemSize, compare);
    return kSuccess;
}

}  // namespace kozeb
