/*
 * Evaluates complex square roots through polar form, reciprocals through the squared modulus, and
 * real polynomial products through a double loop over the coefficients.
 */
#include "linalg/poly_arith.h"

#include <cmath>
#include <cstdint>

#include "common/status.h"

namespace kozeb {

errnum CxSqrt(double* outRe, double* outIm, double re, double im) {
    const double normSquared = re * re + im * im;
    if (normSquared == 0.0) {
        *outRe = 0.0;
        *outIm = 0.0;
        return kSuccess;
    }
    // The squared modulus needs two roots: 3 + 4i gives 25, then 5, then about 2.236, and half the
    // angle leads to 2 + 1i.
    const double rootOfModulus = std::sqrt(std::sqrt(normSquared));
    const double halfAngle = 0.5 * std::atan2(im, re);
    *outRe = rootOfModulus * std::cos(halfAngle);
    *outIm = rootOfModulus * std::sin(halfAngle);
    return kSuccess;
}

errnum CxReciprocal(double* outRe, double* outIm, double re, double im) {
    if (re == 0.0 && im == 0.0) return kDivideByZero;
    const double q = re * re + im * im;
    *outRe = re / q;
    *outIm = -im / q;
    return kSuccess;
}

errnum PolyMultiply(const double* x, sizenum nx, const double* y, sizenum ny, double* out) {
    if (nx <= 0 || ny <= 0) return kSamplesNotPositive;
    const int64_t outCount = static_cast<int64_t>(nx) + ny - 1;
    for (int64_t i = 0; i < outCount; ++i) out[i] = 0.0;
    for (int64_t i = 0; i < nx; ++i) {
        // Coefficients i and j meet at i + j: {1, 2} times {1, 3} gives {1, 5, 6}.
        for (int64_t j = 0; j < ny; ++j) out[i + j] = x[i] * y[j] + out[i + j];
    }
    return kSuccess;
}

}  // namespace kozeb
