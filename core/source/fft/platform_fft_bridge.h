// The bridge from the library's fixed-precision transforms to the platform
// FFT, and the workers behind the eight FFT exports. Every call creates,
// configures, commits and uses its own descriptor, which lives on the call's
// stack and ends with it.
#pragma once

#include "common/complex_types.h"
#include "common/status.h"

namespace kozeb {

// Complex transform in place (out NULL or x) or out of place.
template <class Real>
errnum PlatformComplexTransform(Complex<Real>* x, sizenum n, bool inverse, Complex<Real>* out);

// Real transform, out of place. Forward: n real inputs, n complex outputs
// (the upper half by conjugate symmetry). Inverse: the first n/2 + 1 complex
// inputs, n real outputs.
template <class Real>
errnum PlatformRealTransform(const void* x, sizenum n, bool inverse, void* out);

// The real workers: argument checks and the length-1 shortcut, then the bridge.
template <class Real>
errnum RealForwardFFT(const Real* x, sizenum n, Complex<Real>* out);
template <class Real>
errnum RealInverseFFT(const Complex<Real>* x, sizenum n, Real* out);

extern template errnum PlatformComplexTransform<double>(Complex<double>*, sizenum, bool, Complex<double>*);
extern template errnum PlatformComplexTransform<float>(Complex<float>*, sizenum, bool, Complex<float>*);
extern template errnum PlatformRealTransform<double>(const void*, sizenum, bool, void*);
extern template errnum PlatformRealTransform<float>(const void*, sizenum, bool, void*);
extern template errnum RealForwardFFT<double>(const double*, sizenum, Complex<double>*);
extern template errnum RealForwardFFT<float>(const float*, sizenum, Complex<float>*);
extern template errnum RealInverseFFT<double>(const Complex<double>*, sizenum, double*);
extern template errnum RealInverseFFT<float>(const Complex<float>*, sizenum, float*);

// The named workers of the exports.
inline errnum CDBFFTImpl(complexnum* x, sizenum n, complexnum* out) {
    return PlatformComplexTransform<double>(AsComplex(x), n, false, AsComplex(out));
}
inline errnum InvCDBFFTImpl(complexnum* x, sizenum n, complexnum* out) {
    return PlatformComplexTransform<double>(AsComplex(x), n, true, AsComplex(out));
}
inline errnum CSGFFTImpl(float* x, sizenum n, float* out) {
    return PlatformComplexTransform<float>(AsComplex(x), n, false, AsComplex(out));
}
inline errnum InvCSGFFTImpl(float* x, sizenum n, float* out) {
    return PlatformComplexTransform<float>(AsComplex(x), n, true, AsComplex(out));
}
inline errnum DBLFFTImpl(const double* x, sizenum n, complexnum* out) {
    return RealForwardFFT<double>(x, n, AsComplex(out));
}
inline errnum SGLFFTImpl(const float* x, sizenum n, float* out) {
    return RealForwardFFT<float>(x, n, AsComplex(out));
}
inline errnum InvDBLFFTImpl(const complexnum* x, sizenum n, double* out) {
    return RealInverseFFT<double>(AsComplex(x), n, out);
}
inline errnum InvSGLFFTImpl(const float* x, sizenum n, float* out) {
    return RealInverseFFT<float>(AsComplex(x), n, out);
}

}  // namespace kozeb
