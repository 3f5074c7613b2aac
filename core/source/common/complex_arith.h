// Complex scalar arithmetic on separate real and imaginary parts: the
// operands are a + ib and c + id. Each writes both parts and returns 0.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

errnum CxSubtract(double* re, double* im, double a, double b, double c, double d);
errnum CxMultiply(double* re, double* im, double a, double b, double c, double d);
// Smith's division, without a test of the divisor: 0 + 0i gives NaN parts.
errnum CxDivide(double* re, double* im, double a, double b, double c, double d);

}  // namespace kozeb
