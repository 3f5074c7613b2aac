// The platform FFT exports of one precision behind one name, so that a test
// body serves double and single precision alike. Complex data are
// std::complex<Real>, laid out as the interface's complex values.
#pragma once

#include <complex>
#include <cstdint>

#include "ko_zeb.h"

namespace kozeb_test {

// Declared without a body, so a test instantiated with a Real other than double or float fails to
// compile instead of running against the wrong exports. Both specializations must offer the same
// names and signatures, since typed test bodies use them unchanged. Each wrapper returns the
// export's status as it is, and the caller checks it.
template <class Real>
struct FftApi;

template <>
struct FftApi<double> {
    using Cx = std::complex<double>;
    static constexpr double kEps = 2.220446049250313e-16;
    // The cast views the caller's buffer in place, with no copy, so what an export writes through
    // it lands directly in the std::complex array. The const overload below lets RealInverse
    // accept input that its caller holds as const.
    static complexnum* C(Cx* p) { return reinterpret_cast<complexnum*>(p); }
    static const complexnum* C(const Cx* p) { return reinterpret_cast<const complexnum*>(p); }
    static errnum RealForward(const double* x, int64_t n, Cx* out) { return DBLFFT(x, n, C(out)); }
    static errnum RealInverse(const Cx* x, int64_t n, double* out) { return InvDBLFFT(C(x), n, out); }
    static errnum ComplexForward(Cx* x, int64_t n, Cx* out) { return CDBFFT(C(x), n, C(out)); }
    static errnum ComplexInverse(Cx* x, int64_t n, Cx* out) { return InvCDBFFT(C(x), n, C(out)); }
    static errnum RealDzt(double* x, int64_t xlen, int64_t n, int64_t m, int64_t shift, Cx* out, int64_t outlen) {
        return DBLDZT(x, xlen, n, m, shift, C(out), outlen);
    }
    static errnum ComplexDzt(Cx* x, int64_t xlen, int64_t n, int64_t m, int64_t shift, Cx* out, int64_t outlen) {
        return CDBDZT(C(x), xlen, n, m, shift, C(out), outlen);
    }
};

template <>
struct FftApi<float> {
    using Cx = std::complex<float>;
    static constexpr double kEps = 5.960464477539063e-08;
    // The single-precision exports take plain float pointers. The standard guarantees that element
    // k of a std::complex<float> array is readable as floats 2k (real) and 2k+1 (imaginary).
    static float* C(Cx* p) { return reinterpret_cast<float*>(p); }
    static const float* C(const Cx* p) { return reinterpret_cast<const float*>(p); }
    static errnum RealForward(const float* x, int64_t n, Cx* out) { return SGLFFT(x, n, C(out)); }
    static errnum RealInverse(const Cx* x, int64_t n, float* out) { return InvSGLFFT(C(x), n, out); }
    static errnum ComplexForward(Cx* x, int64_t n, Cx* out) { return CSGFFT(C(x), n, C(out)); }
    static errnum ComplexInverse(Cx* x, int64_t n, Cx* out) { return InvCSGFFT(C(x), n, C(out)); }
    // The lengths go through unscaled: outlen is not doubled, although C(out) exposes two floats
    // for each complex element.
    static errnum RealDzt(float* x, int64_t xlen, int64_t n, int64_t m, int64_t shift, Cx* out, int64_t outlen) {
        return SGLDZT(x, xlen, n, m, shift, C(out), outlen);
    }
    static errnum ComplexDzt(Cx* x, int64_t xlen, int64_t n, int64_t m, int64_t shift, Cx* out, int64_t outlen) {
        return CSGDZT(C(x), xlen, n, m, shift, C(out), outlen);
    }
};

}  // namespace kozeb_test
