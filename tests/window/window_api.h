// The window exports of one element type behind one interface, for typed
// tests. Samples are held as reals: complex samples as (re, im) pairs.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "ko_zeb.h"

namespace kozeb_test {

// The four structs here share one static interface, so a typed test can swap them freely. In each
// of them n counts elements, not reals: a complex buffer must hold 2n reals for the same n.
// Properties names the record type that ScaledWindow fills for that precision.
struct DblWindows {
    using Real = double;
    using Properties = WindowProperties;
    static constexpr bool kComplex = false;
    static errnum AllWin(Real* x, int64_t n, intnum t, intnum sc, intnum sy, Real p) {
        return DBLAllWin(x, n, t, sc, sy, p);
    }
    static errnum AllCosWin(Real* x, int64_t n, intnum t, intnum sc) { return DBLAllCosWin(x, n, t, sc); }
    static errnum GaussWin(Real* x, int64_t n, Real s) { return DBLGaussWin(x, n, s); }
    static errnum ScaledWindow(Real* x, int64_t n, intnum t, Properties* pr, Real p) {
        return DBLScaledWindow(x, n, t, pr, p);
    }
};

struct SglWindows {
    using Real = float;
    using Properties = SGLWindowProperties;
    static constexpr bool kComplex = false;
    static errnum AllWin(Real* x, int64_t n, intnum t, intnum sc, intnum sy, Real p) {
        return SGLAllWin(x, n, t, sc, sy, p);
    }
    static errnum AllCosWin(Real* x, int64_t n, intnum t, intnum sc) { return SGLAllCosWin(x, n, t, sc); }
    static errnum GaussWin(Real* x, int64_t n, Real s) { return SGLGaussWin(x, n, s); }
    static errnum ScaledWindow(Real* x, int64_t n, intnum t, Properties* pr, Real p) {
        return SGLScaledWindow(x, n, t, pr, p);
    }
};

// Real is the component type, so tests handle double buffers here too, and kComplex tells the
// helpers below that these hold pairs.
struct CdbWindows {
    using Real = double;
    using Properties = WindowProperties;
    static constexpr bool kComplex = true;
    // Views the (re, im) pairs as the complex type of the double-precision exports, in place, so
    // the window is applied to the caller's own buffer.
    static complexnum* Cx(Real* x) { return reinterpret_cast<complexnum*>(x); }
    static errnum AllWin(Real* x, int64_t n, intnum t, intnum sc, intnum sy, Real p) {
        return CDBAllWin(Cx(x), n, t, sc, sy, p);
    }
    static errnum AllCosWin(Real* x, int64_t n, intnum t, intnum sc) { return CDBAllCosWin(Cx(x), n, t, sc); }
    static errnum GaussWin(Real* x, int64_t n, Real s) { return CDBGaussWin(Cx(x), n, s); }
    static errnum ScaledWindow(Real* x, int64_t n, intnum t, Properties* pr, Real p) {
        return CDBScaledWindow(Cx(x), n, t, pr, p);
    }
};

// No cast is needed here, unlike in CdbWindows, since these exports accept the float pairs
// directly.
struct CsgWindows {
    using Real = float;
    using Properties = SGLWindowProperties;
    static constexpr bool kComplex = true;
    static errnum AllWin(Real* x, int64_t n, intnum t, intnum sc, intnum sy, Real p) {
        return CSGAllWin(x, n, t, sc, sy, p);
    }
    static errnum AllCosWin(Real* x, int64_t n, intnum t, intnum sc) { return CSGAllCosWin(x, n, t, sc); }
    static errnum GaussWin(Real* x, int64_t n, Real s) { return CSGGaussWin(x, n, s); }
    static errnum ScaledWindow(Real* x, int64_t n, intnum t, Properties* pr, Real p) {
        return CSGScaledWindow(x, n, t, pr, p);
    }
};

// Samples of n elements, every real part 1 and every imaginary part -2.
template <class Api>
std::vector<typename Api::Real> Ones(int64_t n) {
    using R = typename Api::Real;
    // The cast to size_t means n must not be negative: -5 would become a huge size and the vector
    // constructor would throw. Tests of negative counts therefore allocate a fixed size and pass
    // the bad count separately.
    if (!Api::kComplex) return std::vector<R>(static_cast<size_t>(n), R(1));
    std::vector<R> x(static_cast<size_t>(2 * n));
    for (int64_t i = 0; i < n; ++i) {
        x[2 * i] = R(1);
        // A value different from the real part exposes a window that skips the imaginary parts or
        // copies the real ones over them. A weight of 0.25 must turn (1, -2) into (0.25, -0.5).
        x[2 * i + 1] = R(-2);
    }
    return x;
}

// The window values from samples that started as Ones: the real parts. Fails
// the calling test when an imaginary part is not exactly -2 times its real part.
template <class Api>
std::vector<double> WindowValues(const std::vector<typename Api::Real>& x) {
    // Real samples started at 1, so each one now is the window value itself, and widening float to
    // double is exact.
    if (!Api::kComplex) return std::vector<double>(x.begin(), x.end());
    std::vector<double> w(x.size() / 2);
    for (size_t i = 0; i < w.size(); ++i) {
        w[i] = x[2 * i];
        // Exact equality is fair because multiplying by -2 only changes sign and exponent, adding
        // no rounding error. NaN never equals itself, so a pair with both parts NaN is accepted
        // separately, while a NaN in just one part is a failure.
        if (!(x[2 * i + 1] == -2 * x[2 * i]) && !(std::isnan(x[2 * i]) && std::isnan(x[2 * i + 1]))) {
            ADD_FAILURE() << "imaginary part " << x[2 * i + 1] << " at " << i << " for real part " << x[2 * i];
        }
    }
    return w;
}

// Runs AllWin on Ones and returns the window values; the status in *status.
template <class Api>
std::vector<double> AllWinValues(int64_t n, intnum type, intnum scaled, intnum symmetric, double param,
                                 errnum* status) {
    // The samples are fresh on each call, as WindowValues can only read weights from data that
    // began as Ones.
    auto x = Ones<Api>(n);
    *status = Api::AllWin(x.data(), n, type, scaled, symmetric, static_cast<typename Api::Real>(param));
    // Values are returned whatever the status, so callers must check *status first: if a failed
    // call leaves the samples untouched, the result is all ones, which looks like a valid
    // rectangular window.
    return WindowValues<Api>(x);
}

using WindowApis = ::testing::Types<DblWindows, SglWindows, CdbWindows, CsgWindows>;

}  // namespace kozeb_test
