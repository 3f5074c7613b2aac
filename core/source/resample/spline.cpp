/*
 * Fits and evaluates a cubic spline in two stages: the second derivatives are solved once per data
 * set, then each evaluation reads them with the same x and y. The solve is a tridiagonal
 * elimination whose forward sweep expresses each y2[i] through y2[i + 1], and whose backward sweep
 * resolves the values from the last knot. Evaluation bisects to one interval and keeps nothing
 * between calls.
 */
#include "resample/spline.h"

#include "common/memory.h"

namespace kozeb {

errnum SplineSecondDerivatives(const double* x, const double* y, sizenum n, double* y2,
                               double d1, double dn) {
    if (n <= 0 || x == nullptr || y == nullptr || y2 == nullptr) return kSamplesNotPositive;
    if (n == 1) {
        y2[0] = 0.0;
        return kSuccess;
    }
    Buffer<double> work;
    if (errnum status = MakeBuffer(&work, n); status != kSuccess) return status;
    double* u = work.get();

    if (d1 > kNaturalSplineSlope) {
        y2[0] = 0.0;
        u[0] = 0.0;
    } else {
        const double h = x[1] - x[0];
        // Encodes 2 y2[0] + y2[1] = (6 / h) (slope - d1), the condition that the curve leaves the
        // first knot with slope d1.
        y2[0] = -0.5;
        u[0] = (3.0 / h) * ((y[1] - y[0]) / h - d1);
    }
    for (sizenum i = 1; i + 1 < n; ++i) {
        if (x[i - 1] == x[i] || x[i] == x[i + 1] || x[i - 1] == x[i + 1]) return kXValuesNotDistinct;
        const double hLeft = x[i] - x[i - 1];
        const double hRight = x[i + 1] - x[i];
        const double span = x[i + 1] - x[i - 1];
        const double sig = hLeft / span;
        const double p = sig * y2[i - 1] + 2.0;
        // Until the backward sweep, y2[i] holds the factor of y2[i + 1] and u[i] the constant.
        y2[i] = (sig - 1.0) / p;
        const double slopeChange = (y[i + 1] - y[i]) / hRight - (y[i] - y[i - 1]) / hLeft;
        u[i] = (6.0 * slopeChange / span - sig * u[i - 1]) / p;
    }
    double qn = 0.0;
    double un = 0.0;
    if (!(dn > kNaturalSplineSlope)) {
        const double h = x[n - 1] - x[n - 2];
        qn = 0.5;
        un = (3.0 / h) * (dn - (y[n - 1] - y[n - 2]) / h);
    }
    // Puts the relation for y2[n - 2] into the end condition; a natural end has qn = un = 0 and
    // yields 0.
    y2[n - 1] = (un - qn * u[n - 2]) / (qn * y2[n - 2] + 1.0);
    for (sizenum k = n - 2; k >= 0; --k) y2[k] = y2[k] * y2[k + 1] + u[k];
    return kSuccess;
}

errnum SplineInterpolate(const double* x, const double* y, const double* y2, sizenum n,
                         double* out, double xval) {
    if (n <= 0 || x == nullptr || y == nullptr || y2 == nullptr || out == nullptr)
        return kSamplesNotPositive;
    sizenum lo = 0;
    sizenum hi = n - 1;
    const bool ascending = x[n - 1] > x[0];
    while (hi - lo > 1) {
        const sizenum mid = lo + (hi - lo) / 2;
        // For x = {0, 1, 2, 3} and xval 1.5, lo moves to 1, then hi to 2.
        const bool aboveMid = ascending ? !(x[mid] > xval) : !(xval > x[mid]);
        (aboveMid ? lo : hi) = mid;
    }
    const double h = x[hi] - x[lo];
    if (h == 0.0) return kXValuesNotDistinct;
    const double a = (x[hi] - xval) / h;
    const double b = (xval - x[lo]) / h;
    *out = a * y[lo] + b * y[hi] + ((a * a * a - a) * y2[lo] + (b * b * b - b) * y2[hi]) * (h * h) / 6.0;
    return kSuccess;
}

}  // namespace kozeb
