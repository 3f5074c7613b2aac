// The Gaussian window: one exponential per pair of samples i, n - i.
#include "window/gauss_window.h"

#include <cmath>

#include "common/status.h"

namespace kozeb {

template <class E>
errnum GaussWin(E* x, sizenum n, intnum symmetric, RealOf<E> sigma) {
    using R = RealOf<E>;
    if (n <= 0) return kSamplesNotPositive;
    if (n == 1) return kSuccess;
    // A NaN sigma fails the comparison and is squared, so it carries on into k.
    const R s2 = sigma <= R(0) ? R(0.04000000000000001) : sigma * sigma;
    const auto value = [](R k, R d) { return std::exp(d * (k * d)); };
    if (symmetric) {
        const R k = R(-0.5) / ((s2 * R(n)) * R(n));
        const R c = R(int64_t{n} - 1) * R(0.5);
        // For odd n the last i pairs with itself: n = 5 gives c = 2, and x[2] is scaled twice,
        // harmlessly, because its distance 0 makes the factor 1.
        for (int64_t i = 0; i <= (int64_t{n} - 1) / 2; ++i) {
            const R v = value(k, R(i) - c);
            ScaleSample(x[i], v);
            ScaleSample(x[n - 1 - i], v);
        }
        return kSuccess;
    }
    const R np1 = R(int64_t{n} + 1);
    const R k = R(-0.5) / ((s2 * np1) * np1);
    // Sample 0 stands alone because its mirror index n lies past the end; its squared distance
    // from the centre is n * n / 4.
    ScaleSample(x[0], std::exp(((k * R(n)) * R(n)) * R(0.25)));
    const R c = R(n) * R(0.5);
    // For n = 6 this pairs 1 with 5 and 2 with 4, leaving x[3] to the line after the loop.
    for (int64_t i = 1; i <= (int64_t{n} - 1) / 2; ++i) {
        const R v = value(k, R(i) - c);
        ScaleSample(x[i], v);
        ScaleSample(x[n - i], v);
    }
    if (n % 2 == 0) ScaleSample(x[n / 2], std::exp(R(0)));
    return kSuccess;
}

#define KOZEB_INSTANTIATE(E) template errnum GaussWin<E>(E*, sizenum, intnum, RealOf<E>);
KOZEB_FOR_EACH_WINDOW_ELEMENT(KOZEB_INSTANTIATE)
#undef KOZEB_INSTANTIATE

}  // namespace kozeb
