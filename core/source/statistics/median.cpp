// Median by selection on a work copy: only the order statistics it needs are
// put in place, the array is never sorted.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "common/memory.h"
#include "common/status.h"
#include "statistics/statistics.h"

namespace kozeb {
namespace {

// Rearranges w[0..n-1] so that w[k] holds the (k+1)-th smallest value and no
// w[i] with i < k is greater. Quickselect with a median-of-three pivot; when
// the partitions stop shrinking (an adversarial order) the remaining range is
// finished by the standard library's introselect, which bounds the worst case.
void SelectKth(double* w, int64_t n, int64_t k) {
    int64_t l = 0;
    int64_t r = n - 1;
    // Rounds allowed before the fallback: twice the depth a balanced split needs.
    int64_t budget = 8;
    for (int64_t size = n; size > 1; size >>= 1) budget += 2;
    for (;;) {
        if (r <= l + 1) {
            if (r == l + 1 && w[r] < w[l]) std::swap(w[l], w[r]);
            return;
        }
        if (--budget < 0) {
            std::nth_element(w + l, w + k, w + r + 1);
            return;
        }
        const int64_t m = l + (r - l) / 2;
        std::swap(w[m], w[l + 1]);
        if (w[l] > w[r]) std::swap(w[l], w[r]);
        if (w[l + 1] > w[r]) std::swap(w[l + 1], w[r]);
        if (w[l] > w[l + 1]) std::swap(w[l], w[l + 1]);
        const double pivot = w[l + 1];
        // w[l] <= pivot <= w[r] act as sentinels for the two scans.
        int64_t i = l + 1;
        int64_t j = r;
        for (;;) {
            do ++i; while (w[i] < pivot);
            do --j; while (w[j] > pivot);
            if (j < i) break;
            std::swap(w[i], w[j]);
        }
        w[l + 1] = w[j];
        w[j] = pivot;
        if (j >= k) r = j - 1;
        if (j <= k) l = i;
    }
}

}  // namespace

errnum MedianValue(const floatnum* x, sizenum n, floatnum* median) {
    if (n <= 0) return kSamplesNotPositive;
    Buffer<double> work;
    const errnum status = MakeBuffer(&work, n);
    bool hasNaN = false;
    if (status == kSuccess) {
        double* w = work.get();
        for (int64_t i = 0; i < n; ++i) {
            w[i] = x[i];
            hasNaN |= std::isnan(x[i]);
        }
    } else {
        for (int64_t i = 0; i < n; ++i) hasNaN |= std::isnan(x[i]);
    }
    if (hasNaN || status != kSuccess) {
        *median = std::numeric_limits<double>::quiet_NaN();
        return hasNaN ? kNanInput : status;
    }
    double* w = work.get();
    const int64_t k = n / 2;
    SelectKth(w, n, k);
    if (n % 2 == 1) {
        *median = w[k];
    } else {
        const double below = *std::max_element(w, w + k);
        *median = (below + w[k]) * 0.5;
    }
    return kSuccess;
}

}  // namespace kozeb
