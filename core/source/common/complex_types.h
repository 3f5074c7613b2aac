// Interleaved complex values of either precision: Complex<double> has the
// layout of complexnum, Complex<float> that of the single-precision pairs of
// the interface.
#pragma once

#include <type_traits>

#include "ko_zeb.h"

namespace kozeb {

template <class Real>
struct Complex {
    Real re;
    Real im;
};

static_assert(sizeof(Complex<double>) == sizeof(complexnum) && std::is_standard_layout_v<complexnum>,
              "Complex<double> is laid out as complexnum");
static_assert(sizeof(Complex<float>) == 2 * sizeof(float), "single complex values are pairs of floats");

inline Complex<double>* AsComplex(complexnum* p) { return reinterpret_cast<Complex<double>*>(p); }
inline const Complex<double>* AsComplex(const complexnum* p) {
    return reinterpret_cast<const Complex<double>*>(p);
}
inline Complex<float>* AsComplex(float* p) { return reinterpret_cast<Complex<float>*>(p); }
inline const Complex<float>* AsComplex(const float* p) {
    return reinterpret_cast<const Complex<float>*>(p);
}

}  // namespace kozeb
