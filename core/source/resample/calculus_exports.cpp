// Exports of scaling, spline interpolation, integration and differentiation:
// range test, then the worker.
#include "common/status.h"
#include "resample/differentiate.h"
#include "resample/integrate.h"
#include "resample/scale.h"
#include "resample/spline.h"

using namespace kozeb;

namespace {

// Zeros the n values of y when n is a count that can be cleared; a count
// outside the 32-bit range is never used as a length.
void ClearFitting(floatnum* y, int64_t n) {
    if (y == nullptr || n <= 0 || !FitsSizenum(n)) return;
    for (int64_t i = 0; i < n; ++i) y[i] = 0.0;
}

}  // namespace

errnum QScale1D(floatnum* x, int64_t n, floatnum* y, floatnum* scale) {
    if (!CountsFit(n)) return kOverflow;
    return ScaleByMaxAbs(x, static_cast<sizenum>(n), y != nullptr ? y : x, scale);
}

errnum Spline(const floatnum* x, const floatnum* y, int64_t n, floatnum* y2, floatnum d1, floatnum dn) {
    if (!CountsFit(n)) return kOverflow;
    return SplineSecondDerivatives(x, y, static_cast<sizenum>(n), y2, d1, dn);
}

errnum SpInterp(const floatnum* x, const floatnum* y, const floatnum* y2, int64_t n, floatnum* out,
                floatnum xval) {
    if (!CountsFit(n)) return kOverflow;
    return SplineInterpolate(x, y, y2, static_cast<sizenum>(n), out, xval);
}

errnum Integrate(floatnum* x, int64_t n, intnum rule, floatnum* out, floatnum dt) {
    if (!CountsFit(n)) return kOverflow;
    return IntegrateRunning(x, static_cast<sizenum>(n), out, rule, dt);
}

errnum Differentiate(floatnum* x, int64_t n, intnum method, const floatnum* init, int64_t nInit,
                     const floatnum* final, int64_t nFinal, floatnum* out, floatnum dt) {
    if (!CountsFit(n, nInit, nFinal)) {
        ClearFitting(out, n);
        return kOverflow;
    }
    return DifferentiateSignal(x, static_cast<sizenum>(n), method, init, static_cast<sizenum>(nInit),
                               final, static_cast<sizenum>(nFinal), out, dt);
}
