// Median by selection: only the order statistics it needs are put in place,
// the array is never sorted. Large inputs first narrow the search to a window
// of values around the median, estimated from a sample, so that the selection
// runs on a few percent of the samples instead of a copy of all of them.
#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The median of w[0..n-1] (no NaN), rearranging w.
double MedianInPlace(double* w, int64_t n) {
    const int64_t k = n / 2;
    SelectKth(w, n, k);
    if (n % 2 == 1) return w[k];
    const double below = *std::max_element(w, w + k);
    return (below + w[k]) * 0.5;
}

// The narrowed search applies from this many samples on.
constexpr int64_t kWindowFrom = int64_t{1} << 16;

enum class WindowResult { kFound, kNaN, kNotUsable };

// Picks [lo, hi] from a pseudo-random sample so that, with overwhelming
// probability, the middle order statistics fall inside it; one pass then
// counts the samples below lo, gathers those in [lo, hi] and looks for NaN.
// kNotUsable when the window missed the middle, held too many samples (many
// equal values) or its memory was not available: the caller then selects on
// a full copy.
WindowResult MedianThroughWindow(const floatnum* x, int64_t n, double* median) {
    const int64_t m = std::min<int64_t>(int64_t{1} << 15, n / 8);
    Buffer<double> sampleOwner;
    if (MakeBuffer(&sampleOwner, m) != kSuccess) return WindowResult::kNotUsable;
    double* sample = sampleOwner.get();
    uint64_t state = 0x9e3779b97f4a7c15ull;
    for (int64_t j = 0; j < m; ++j) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const double v = x[(state >> 33) % static_cast<uint64_t>(n)];
        if (std::isnan(v)) return WindowResult::kNaN;
        sample[j] = v;
    }
    const int64_t k = n / 2;
    // Ranks of the sample quantile spread by about sqrt(m)/2; keep 4 spreads.
    const double centre = static_cast<double>(k) * m / n;
    const double spread = 2.0 * std::sqrt(static_cast<double>(m));
    const int64_t rankLo = std::max<int64_t>(0, static_cast<int64_t>(centre - spread));
    const int64_t rankHi = std::min<int64_t>(m - 1, static_cast<int64_t>(centre + spread) + 1);
    std::nth_element(sample, sample + rankLo, sample + m);
    const double lo = sample[rankLo];
    std::nth_element(sample + rankLo, sample + rankHi, sample + m);
    const double hi = sample[rankHi];

    const int64_t capacity = 2 * (rankHi - rankLo + 1) * (n / m + 1) + 64;
    Buffer<double> windowOwner;
    if (MakeBuffer(&windowOwner, capacity + 1) != kSuccess) return WindowResult::kNotUsable;
    double* window = windowOwner.get();
    int64_t below = 0, taken = 0;
    bool hasNaN = false;
    for (int64_t i = 0; i < n; ++i) {
        const double v = x[i];
        below += v < lo;
        window[taken] = v;  // kept only when v lies in the window
        taken += (v >= lo) & (v <= hi);
        hasNaN |= std::isnan(v);
        if (taken == capacity) return WindowResult::kNotUsable;
    }
    if (hasNaN) return WindowResult::kNaN;
    // Both middle order statistics (one for odd n) must lie in the window.
    const int64_t first = n % 2 == 1 ? k : k - 1;
    if (below > first || below + taken <= k) return WindowResult::kNotUsable;
    const int64_t j = k - below;
    SelectKth(window, taken, j);
    *median = n % 2 == 1 ? window[j] : (*std::max_element(window, window + j) + window[j]) * 0.5;
    return WindowResult::kFound;
}

}  // namespace

errnum MedianValue(const floatnum* x, sizenum n, floatnum* median) {
    if (n <= 0) return kSamplesNotPositive;
    if (n >= kWindowFrom) {
        switch (MedianThroughWindow(x, n, median)) {
            case WindowResult::kFound:
                return kSuccess;
            case WindowResult::kNaN:
                *median = std::numeric_limits<double>::quiet_NaN();
                return kNanInput;
            case WindowResult::kNotUsable:
                break;
        }
    }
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
    *median = MedianInPlace(work.get(), n);
    return kSuccess;
}

}  // namespace kozeb
