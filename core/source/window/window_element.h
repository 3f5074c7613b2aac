// The four element types a window is applied to, and what a window does to one
// sample: real samples are multiplied by the window value, complex samples have
// both parts multiplied by the same real value. Samples a window sets to zero
// are overwritten with +0, so a NaN or an infinity there becomes 0 as well.
#pragma once

#include <cstdint>

#include "common/complex_types.h"

namespace kozeb {

template <class Element>
struct WindowElementTraits;

template <>
struct WindowElementTraits<double> {
    using Real = double;
};
template <>
struct WindowElementTraits<float> {
    using Real = float;
};
template <class R>
struct WindowElementTraits<Complex<R>> {
    using Real = R;
};

// The precision in which the window values of an element type are computed.
template <class Element>
using RealOf = typename WindowElementTraits<Element>::Real;

template <class R>
inline void ScaleSample(R& x, R w) {
    x = x * w;
}
template <class R>
inline void ScaleSample(Complex<R>& x, R w) {
    x.re = x.re * w;
    x.im = x.im * w;
}

template <class R>
inline void ZeroSample(R& x) {
    x = R(0);
}
template <class R>
inline void ZeroSample(Complex<R>& x) {
    x.re = R(0);
    x.im = R(0);
}

// Multiplies every sample by the matching window value.
template <class Element>
void ApplyWindowValues(Element* x, int64_t n, const RealOf<Element>* w) {
    for (int64_t i = 0; i < n; ++i) ScaleSample(x[i], w[i]);
}

// Instantiates a template declared as `template <class E> ...` once per
// element type: the macro argument names a macro taking the element type.
#define KOZEB_FOR_EACH_WINDOW_ELEMENT(M) \
    M(double)                            \
    M(float)                             \
    M(::kozeb::Complex<double>)          \
    M(::kozeb::Complex<float>)

}  // namespace kozeb
