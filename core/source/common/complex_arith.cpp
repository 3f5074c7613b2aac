/*
 * Operands arrive by value, so re and im may point at the caller's own operand variables, but must
 * differ from each other.
 */
#include "common/complex_arith.h"

#include <cmath>

#include "common/status.h"

namespace kozeb {

errnum CxSubtract(double* re, double* im, double a, double b, double c, double d) {
    *re = a - c;
    *im = b - d;
    return kSuccess;
}

errnum CxMultiply(double* re, double* im, double a, double b, double c, double d) {
    *re = a * c - b * d;
    *im = a * d + c * b;
    return kSuccess;
}

errnum CxDivide(double* re, double* im, double a, double b, double c, double d) {
    // Dividing by the larger part keeps |r| <= 1 and avoids squaring c and d. (1 + 2i) / (3 + 4i):
    // r = 0.75, e = 6.25, giving 0.44 + 0.08i.
    if (std::fabs(c) >= std::fabs(d)) {
        const double r = d / c;
        const double e = c + d * r;
        *re = (r * b + a) / e;
        *im = (b - a * r) / e;
    } else {  // also when c or d is a NaN
        const double r = c / d;
        const double e = c * r + d;
        *re = (a * r + b) / e;
        *im = (b * r - a) / e;
    }
    return kSuccess;
}

}  // namespace kozeb
