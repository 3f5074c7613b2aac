// Tests for values that the numerical drivers refuse.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// A value is invalid when it is a NaN, an infinity, exactly +DBL_MAX, or at or
// below -1.7976931348623e308 (the 80 most negative finite doubles). Zero,
// subnormals and DBL_MIN are valid.
bool IsInvalidValue(double v);

// 1 as soon as one of the n values (real and imaginary parts, in index order)
// is invalid, else 0; 0 for n <= 0 without reading x.
int32_t HasInvalidReal(const double* x, sizenum n);
int32_t HasInvalidComplex(const complexnum* x, sizenum n);

inline int32_t IsNaN(double v) { return v != v ? 1 : 0; }

}  // namespace kozeb
