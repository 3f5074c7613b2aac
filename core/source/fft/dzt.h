// DZT: a run of consecutive bins of an n*m-point DFT, computed from n
// platform transforms of length m (one per interleaved row of the input) and
// a phase-rotated accumulation of the row spectra.
#pragma once

#include "common/complex_types.h"
#include "common/status.h"

namespace kozeb {

// Input is Real (real rows) or Complex<Real>; the output is Complex<Real>.
// Counts arrive range-tested; all index arithmetic inside is 64-bit.
template <class Input, class Real>
errnum DztImpl(Input* x, sizenum xlen, sizenum n, sizenum m, sizenum shift, Complex<Real>* out,
               sizenum outlen);

// Adds one row's spectrum R (m values) to every output value:
// out[k] += R[(c + k) mod m] * e^(i*(s + k)*theta), theta = -2*pi*t.
template <class Real>
void DztAccumulate(const Complex<Real>* R, sizenum m, Complex<Real>* out, sizenum outlen, sizenum c,
                   int64_t s, Real t);

inline errnum CDBDZTImpl(complexnum* x, sizenum xlen, sizenum n, sizenum m, sizenum shift, complexnum* out,
                         sizenum outlen) {
    return DztImpl(AsComplex(x), xlen, n, m, shift, AsComplex(out), outlen);
}
inline errnum CSGDZTImpl(float* x, sizenum xlen, sizenum n, sizenum m, sizenum shift, float* out,
                         sizenum outlen) {
    return DztImpl(AsComplex(x), xlen, n, m, shift, AsComplex(out), outlen);
}
inline errnum DBLDZTImpl(double* x, sizenum xlen, sizenum n, sizenum m, sizenum shift, complexnum* out,
                         sizenum outlen) {
    return DztImpl(x, xlen, n, m, shift, AsComplex(out), outlen);
}
inline errnum SGLDZTImpl(float* x, sizenum xlen, sizenum n, sizenum m, sizenum shift, float* out,
                         sizenum outlen) {
    return DztImpl(x, xlen, n, m, shift, AsComplex(out), outlen);
}

}  // namespace kozeb
