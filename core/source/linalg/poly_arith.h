// Complex scalar helpers on separate real and imaginary parts, and the
// product of two real polynomials.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// Principal square root of re + i*im: (sqrt(rho)*cos(theta/2),
// sqrt(rho)*sin(theta/2)) with rho = |re + i*im| and theta = atan2(im, re),
// so the sign of a zero imaginary part picks the side of the branch cut
// (-4 + 0i gives 2i, -4 - 0i gives -2i). Zero gives 0 + 0i. Returns 0.
errnum CxSqrt(double* outRe, double* outIm, double re, double im);

// 1/(re + i*im) = (re/q, -im/q), q = re^2 + im^2. -20060 for 0 + 0i, with
// nothing written.
errnum CxReciprocal(double* outRe, double* outIm, double re, double im);

// out = x*y (linear convolution, nx + ny - 1 values, coefficients in either
// order as long as both operands use the same one); out must not overlap x
// or y. -20003 when nx or ny is below 1.
errnum PolyMultiply(const double* x, sizenum nx, const double* y, sizenum ny, double* out);

}  // namespace kozeb
