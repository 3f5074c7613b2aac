// The sixteen window exports: range test of the count, a missing array, then
// one worker.
#include <cmath>

#include "common/status.h"
#include "window/gauss_window.h"
#include "window/window_dispatch.h"

using namespace kozeb;

namespace {

// The tests every window export shares; kSuccess lets the worker run.
template <class Sample>
errnum CommonTests(const Sample* x, int64_t n) {
    // The range test goes first because each worker call below narrows n to sizenum; a count that
    // does not fit is refused before that cast.
    if (!CountsFit(n)) return kOverflow;
    // A null array with n <= 0 passes, leaving the verdict on the count to the worker:
    // AllCosWinImpl refuses n = 0, while a scaled cosine sum still delivers its properties.
    if (!x && n > 0) return kMissingArray;
    return kSuccess;
}

template <class E>
errnum AllWin(E* x, int64_t n, intnum type, intnum scaled, intnum symmetric, RealOf<E> param) {
    const errnum status = CommonTests(x, n);
    if (status != kSuccess) return status;
    // param goes on in dB for type 61 and may be NaN, since AllWinImpl fills in defaults and
    // converts.
    return AllWinImpl(x, static_cast<sizenum>(n), type, scaled, symmetric, param);
}

template <class E>
errnum AllCosWin(E* x, int64_t n, intnum type, intnum scaled) {
    const errnum status = CommonTests(x, n);
    if (status != kSuccess) return status;
    return AllCosWinImpl(x, static_cast<sizenum>(n), type, scaled);
}

template <class E>
errnum GaussWinPeriodic(E* x, int64_t n, RealOf<E> sigma) {
    const errnum status = CommonTests(x, n);
    if (status != kSuccess) return status;
    return GaussWin(x, static_cast<sizenum>(n), 0, sigma);
}

// The scaled exports take a Dolph-Chebyshev attenuation in dB (a negative one
// means the ratio 1000) and replace a negative Gaussian sigma by 0.2; a NaN
// passes unchanged.
template <class R>
R ScaledExportParam(intnum type, R param) {
    // ScaledWindowImpl expects a ratio, so the conversion happens here: 60 dB gives 10^(60/20) =
    // 1000, the same ratio a negative attenuation gets. NaN fails the comparison and comes out of
    // pow as NaN.
    if (type == 61) return param < R(0) ? R(1000) : std::pow(R(10), param / R(20));
    if (type == 62 && param < R(0)) return R(0.2);
    return param;
}

template <class E>
errnum ScaledWindow(E* x, int64_t n, intnum type, PropertiesOf<RealOf<E>>* properties, RealOf<E> param) {
    errnum status = CommonTests(x, n);
    // The record is required even when n is 0, because ScaledWindowImpl writes to it without a
    // test. A count or array error already found keeps its code.
    if (status == kSuccess && !properties) status = kMissingArray;
    if (status != kSuccess) return status;
    return ScaledWindowImpl(x, static_cast<sizenum>(n), type, properties, ScaledExportParam(type, param));
}

}  // namespace

errnum DBLAllWin(floatnum* x, int64_t n, intnum type, intnum scaled, intnum symmetric, floatnum param) {
    return AllWin(x, n, type, scaled, symmetric, param);
}
errnum SGLAllWin(float* x, int64_t n, intnum type, intnum scaled, intnum symmetric, float param) {
    return AllWin(x, n, type, scaled, symmetric, param);
}
errnum CDBAllWin(complexnum* x, int64_t n, intnum type, intnum scaled, intnum symmetric, floatnum param) {
    // AsComplex selects the complex element type, so n counts complex samples while param and the
    // window values stay in the matching real precision.
    return AllWin(AsComplex(x), n, type, scaled, symmetric, param);
}
// The array arrives as plain floats; n complex samples take up 2n of them.
errnum CSGAllWin(float* x, int64_t n, intnum type, intnum scaled, intnum symmetric, float param) {
    return AllWin(AsComplex(x), n, type, scaled, symmetric, param);
}

errnum DBLAllCosWin(floatnum* x, int64_t n, intnum type, intnum scaled) { return AllCosWin(x, n, type, scaled); }
errnum SGLAllCosWin(float* x, int64_t n, intnum type, intnum scaled) { return AllCosWin(x, n, type, scaled); }
errnum CDBAllCosWin(complexnum* x, int64_t n, intnum type, intnum scaled) {
    return AllCosWin(AsComplex(x), n, type, scaled);
}
errnum CSGAllCosWin(float* x, int64_t n, intnum type, intnum scaled) {
    return AllCosWin(AsComplex(x), n, type, scaled);
}

errnum DBLGaussWin(floatnum* x, int64_t n, floatnum sigma) { return GaussWinPeriodic(x, n, sigma); }
errnum SGLGaussWin(float* x, int64_t n, float sigma) { return GaussWinPeriodic(x, n, sigma); }
errnum CDBGaussWin(complexnum* x, int64_t n, floatnum sigma) { return GaussWinPeriodic(AsComplex(x), n, sigma); }
errnum CSGGaussWin(float* x, int64_t n, float sigma) { return GaussWinPeriodic(AsComplex(x), n, sigma); }

errnum DBLScaledWindow(floatnum* x, int64_t n, intnum type, WindowProperties* properties, floatnum param) {
    return ScaledWindow(x, n, type, properties, param);
}
errnum SGLScaledWindow(float* x, int64_t n, intnum type, SGLWindowProperties* properties, float param) {
    return ScaledWindow(x, n, type, properties, param);
}
// The record follows the real precision of the samples, so complex data use the same record type
// as real data.
errnum CDBScaledWindow(complexnum* x, int64_t n, intnum type, WindowProperties* properties, floatnum param) {
    return ScaledWindow(AsComplex(x), n, type, properties, param);
}
errnum CSGScaledWindow(float* x, int64_t n, intnum type, SGLWindowProperties* properties, float param) {
    return ScaledWindow(AsComplex(x), n, type, properties, param);
}
