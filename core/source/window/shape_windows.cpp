// Triangle, Bartlett-Hann, Welch, Bohman and Parzen windows. Each value is
// computed once for the pair i, n - i. The cosines and sines of 2 pi i / n come
// from one phasor turned by angle addition, written as 1 - 2 sin^2(pi / n) and
// sin(2 pi / n) so that its modulus stays close to 1 over long windows.
#include "window/shape_windows.h"

#include <cmath>

#include "common/math_constants.h"
#include "common/memory.h"
#include "common/phasor.h"
#include "common/status.h"

namespace kozeb {
namespace {


// Runs a value routine into work memory and multiplies x by the values.
template <class E>
errnum ApplyValues(E* x, sizenum n, void (*values)(RealOf<E>*, sizenum)) {
    if (n <= 0) return kSamplesNotPositive;
    if (n == 1) return kSuccess;
    Buffer<RealOf<E>> w;
    if (MakeBuffer(&w, n) != kSuccess) return kNoMemory;
    values(w.get(), n);
    ApplyWindowValues(x, n, w.get());
    return kSuccess;
}

}  // namespace

template <class E>
errnum TriangleWin(E* x, sizenum n) {
    using R = RealOf<E>;
    if (n <= 0) return kSamplesNotPositive;
    ZeroSample(x[0]);
    const R step = R(2) / R(n);
    for (int64_t i = 1; i <= n / 2; ++i) {
        const R v = R(i) * step;
        ScaleSample(x[i], v);
        ScaleSample(x[n - i], v);
    }
    return kSuccess;
}

// w[0] (1 for a one-sample window, else 0), then value(i) for ascending i up
// to the middle, each written to the pair i, n - i; an even n's middle sample
// is value(n / 2).
template <class R, class Value>
void FillSymmetricPairs(R* w, sizenum n, Value value) {
    w[0] = n == 1 ? R(1) : R(0);
    const int64_t h = (int64_t{n} + 1) / 2;
    for (int64_t i = 1; i < h; ++i) w[i] = w[n - i] = value(i);
    if (n % 2 == 0) w[n / 2] = value(n / 2);
}

// The same from i and the cosine and sine of 2 pi i / n, turned by the
// phasor; a two-sample window is exactly {0, 1}.
template <class R, class Value>
void FillPhasorPairs(R* w, sizenum n, Value value) {
    if (n == 2) {
        w[0] = R(0);
        w[1] = R(1);
        return;
    }
    Phasor<R> p(std::sin(R(kPi) / R(n)), std::sin(R(kTwoPi) / R(n)));  // turns by 2 pi / n
    FillSymmetricPairs(w, n, [&](int64_t i) {
        p.Turn();
        return value(i, p.Re(), p.Im());
    });
}

template <class R>
void BartlettHannWinValues(R* w, sizenum n) {
    FillPhasorPairs(w, n, [n](int64_t i, R c, R) {
        return R(0.62) - R(0.48) * std::fabs(R(i) / R(n) - R(0.5)) - R(0.38) * c;
    });
}

template <class R>
void WelchWinValues(R* w, sizenum n) {
    const R b = R(n) * R(0.5);
    const R q = (R(1) / b) / b;
    FillSymmetricPairs(w, n, [&](int64_t i) {
        const R d = R(i) - b;
        return R(1) - d * d * q;
    });
}

template <class R>
void BohmanWinValues(R* w, sizenum n) {
    FillPhasorPairs(w, n, [n](int64_t i, R c, R s) { return (R(-2) * R(i) / R(n)) * c + s * R(kInvPi); });
}

template <class R>
void ParzenWinValues(R* w, sizenum n) {
    const R b = R(n) * R(0.5);
    const R q = (R(6) / b) / b;
    const R qb = q / b;
    FillSymmetricPairs(w, n, [&](int64_t i) {
        const R c = std::fabs(R(i) - b);
        if (c <= R(0.5) * b) return (R(1) - c * (q * c)) + qb * c * c * c;
        const R t = R(1) - c / b;
        return (t + t) * t * t;
    });
}

template <class E>
errnum BartlettHannWin(E* x, sizenum n) {
    return ApplyValues(x, n, BartlettHannWinValues<RealOf<E>>);
}
template <class E>
errnum WelchWin(E* x, sizenum n) {
    return ApplyValues(x, n, WelchWinValues<RealOf<E>>);
}
template <class E>
errnum BohmanWin(E* x, sizenum n) {
    return ApplyValues(x, n, BohmanWinValues<RealOf<E>>);
}
template <class E>
errnum ParzenWin(E* x, sizenum n) {
    return ApplyValues(x, n, ParzenWinValues<RealOf<E>>);
}

#define KOZEB_INSTANTIATE_VALUES(R)                   \
    template void BartlettHannWinValues<R>(R*, sizenum); \
    template void WelchWinValues<R>(R*, sizenum);        \
    template void BohmanWinValues<R>(R*, sizenum);       \
    template void ParzenWinValues<R>(R*, sizenum);
KOZEB_INSTANTIATE_VALUES(double)
KOZEB_INSTANTIATE_VALUES(float)
#undef KOZEB_INSTANTIATE_VALUES

#define KOZEB_INSTANTIATE(E)                          \
    template errnum TriangleWin<E>(E*, sizenum);      \
    template errnum BartlettHannWin<E>(E*, sizenum);  \
    template errnum WelchWin<E>(E*, sizenum);         \
    template errnum BohmanWin<E>(E*, sizenum);        \
    template errnum ParzenWin<E>(E*, sizenum);
KOZEB_FOR_EACH_WINDOW_ELEMENT(KOZEB_INSTANTIATE)
#undef KOZEB_INSTANTIATE

}  // namespace kozeb
