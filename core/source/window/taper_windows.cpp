// Tapered cosine, exponential and force windows.
#include "window/taper_windows.h"

#include <algorithm>
#include <cmath>

#include "common/math_constants.h"
#include "common/status.h"
#include "window/cos_sum_window.h"

namespace kozeb {

namespace {
constexpr intnum kHannType = 1;
// Samples between two exact exponentials in the exponential window.
constexpr int64_t kExpBlock = 16;
}  // namespace

template <class E>
errnum TukeyWin(E* x, sizenum n, RealOf<E> ratio) {
    using R = RealOf<E>;
    if (n <= 0) return kSamplesNotPositive;
    if (ratio <= R(0)) return kSuccess;
    if (n == 1) return kSuccess;
    if (ratio >= R(1)) {
        R hann[kMaxCosineTerms];
        sizenum count = 0;
        CosSumCoefficients(kHannType, hann, &count);
        return CosSumWin(x, n, hann, count, 0);
    }
    if (std::isnan(ratio)) return kSuccess;
    // ratio < 1, so m < n / 2 and the two tapers never overlap.
    const int64_t m = static_cast<int64_t>(std::trunc((ratio * R(0.5)) * R(n)));
    if (m <= 0) return kSuccess;
    ZeroSample(x[n - 1]);
    ZeroSample(x[0]);
    const R d = R(kPi) / R(2 * m);
    for (int64_t i = 1; i < m; ++i) {
        const R s = std::sin(R(i) * d);
        const R v = s * s;
        ScaleSample(x[i], v);
        ScaleSample(x[n - 1 - i], v);
    }
    return kSuccess;
}

template <class E>
errnum ExpWin(E* x, sizenum n, RealOf<E> finalValue) {
    using R = RealOf<E>;
    if (n <= 1) return kSamplesBelowTwo;
    if (finalValue <= R(0)) return kFinalNotPositive;
    const R step = std::log(finalValue) / R(int64_t{n} - 1);
    // Within a block the values follow by repeated multiplication with
    // e^step; each block restarts from an exact exponential of its first
    // index, so no error builds up across the window. The first value is
    // exactly 1, also for an infinite final value.
    const R ratio = std::exp(step);
    for (int64_t i0 = 0; i0 < n; i0 += kExpBlock) {
        R v = i0 == 0 ? R(1) : std::exp(R(i0) * step);
        const int64_t end = std::min<int64_t>(n, i0 + kExpBlock);
        for (int64_t i = i0; i < end; ++i) {
            ScaleSample(x[i], v);
            v = v * ratio;
        }
    }
    return kSuccess;
}

template <class E>
errnum ForceWin(E* x, sizenum n, RealOf<E> percent) {
    using R = RealOf<E>;
    if (n <= 1) return kSamplesBelowTwo;
    // The count of kept samples is clamped in double before it becomes an
    // integer, so a huge or infinite percent cannot overflow the conversion.
    const double kept = std::trunc(static_cast<double>(n) * static_cast<double>(R(0.01) * percent));
    if (!(kept < static_cast<double>(n))) return kSuccess;
    const int64_t m = kept > 0 ? static_cast<int64_t>(kept) : 0;
    for (int64_t i = m; i < n; ++i) ZeroSample(x[i]);
    return kSuccess;
}

#define KOZEB_INSTANTIATE(E)                                 \
    template errnum TukeyWin<E>(E*, sizenum, RealOf<E>);     \
    template errnum ExpWin<E>(E*, sizenum, RealOf<E>);       \
    template errnum ForceWin<E>(E*, sizenum, RealOf<E>);
KOZEB_FOR_EACH_WINDOW_ELEMENT(KOZEB_INSTANTIATE)
#undef KOZEB_INSTANTIATE

}  // namespace kozeb
